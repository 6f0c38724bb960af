#pragma once
// Registers the physics relays and the wind zone for content, once, at start-up.
namespace Corvane {
void RegisterPhysicsWidgetTypes();
}
