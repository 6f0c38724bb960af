#pragma once
// Registers the tween component for content, once, at start-up.
namespace Corvane {
void RegisterSwoopTypes();
}
