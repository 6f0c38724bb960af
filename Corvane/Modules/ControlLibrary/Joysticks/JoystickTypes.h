#pragma once
// Registers the joysticks for content, once, at start-up.
namespace Corvane {
void RegisterJoystickTypes();
}
