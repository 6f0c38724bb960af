#pragma once
// A plug-in platform (an analytics, attribution, notification or other service adapter) that
// start-up creates on its own object under the toolkit manager, one after another.
#include <cstdint>
#include <string>

#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class IInstantiablePlatform {
public:
    enum class PlatformType : std::int32_t { Analytics = 0, Attribution = 1, Notification = 2, Other = 3 };

    virtual ~IInstantiablePlatform() = default;
    // The platform's own start on the object made for it; start-up waits until it ends.
    virtual engine::Routine Instantiate(engine::GameObject& platformObject) = 0;
    // The name of that object.
    virtual std::string GetName() = 0;
};

}  // namespace Corvane
