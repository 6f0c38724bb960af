/*
 * Registers the two camera components with the engine's serialized types, each under a fixed name
 * and the same module.
 */
#include "Corvane/Widgets/Camera/CameraWidgetTypes.h"

#include "Corvane/Widgets/Camera/HorizontalFOVLock.h"
#include "Corvane/Widgets/Camera/SmoothFollow.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterCameraWidgetTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so that a later or nested call returns without repeating them.
    done = true;
    const std::string module = CORVANE_MODULE;
    engine::SerializedTypes::Register<HorizontalFOVLock>("Corvane.HorizontalFOVLock", module);
    engine::SerializedTypes::Register<Widgets::SmoothFollow>("Corvane.Widgets.SmoothFollow", module);
}

}  // namespace Corvane
