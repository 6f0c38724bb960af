#pragma once
// Registers the palette types for content, once, at start-up.
namespace Corvane {
void RegisterColorPaletteTypes();
}
