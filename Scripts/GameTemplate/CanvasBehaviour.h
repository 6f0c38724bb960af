#pragma once
// An abstract screen that can be opened and closed.
#include "engine/scene/Component.h"

namespace Hollowmere::GameTemplate {

class CanvasBehaviour : public engine::Component {
public:
    virtual void Open() = 0;
    virtual void Close() = 0;
};

}  // namespace Hollowmere::GameTemplate
