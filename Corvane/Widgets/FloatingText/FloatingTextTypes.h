#pragma once
// Registers the floating-text spawner for content, once, at start-up.
namespace Corvane {
void RegisterFloatingTextTypes();
}
