#pragma once
// Registers the material switcher for content, once, at start-up.
namespace Corvane {
void RegisterMaterialSwitcherTypes();
}
