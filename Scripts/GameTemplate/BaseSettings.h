#pragma once
// The settings screen of the template: the two switches a game's panel offers.
#include "engine/scene/Component.h"

namespace Hollowmere::GameTemplate {

class BaseSettings : public engine::Component {
public:
    virtual void OnSoundClick() = 0;
    virtual void OnVibrationClick() = 0;
};

}  // namespace Hollowmere::GameTemplate
