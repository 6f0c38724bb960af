#pragma once
// Registers the camera fitting and the smooth follower for content, once, at start-up.
namespace Corvane {
void RegisterCameraWidgetTypes();
}
