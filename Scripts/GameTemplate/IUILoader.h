#pragma once
// Shows and hides the screens of a state (the interface manager implements it).
#include "Scripts/GameTemplate/State.h"

namespace Hollowmere::GameTemplate {

class IUILoader {
public:
    virtual ~IUILoader() = default;
    virtual void Load(State state) = 0;
};

}  // namespace Hollowmere::GameTemplate
