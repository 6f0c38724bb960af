/*
 * Enters both joystick classes in the serialized-type registry under their content names. The
 * static flag is set before registering, so a second call returns without registering either
 * again.
 */
#include "Corvane/Modules/ControlLibrary/Joysticks/JoystickTypes.h"

#include "Corvane/Modules/ControlLibrary/Joysticks/MovableVirtualJoystick.h"
#include "Corvane/Modules/ControlLibrary/Joysticks/StretchableJoystick.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterJoystickTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<MovableVirtualJoystick>("Corvane.MovableVirtualJoystick", CORVANE_MODULE);
    engine::SerializedTypes::Register<StretchableJoystick>("Corvane.StretchableJoystick", CORVANE_MODULE);
}

}  // namespace Corvane
