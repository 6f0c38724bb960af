#pragma once
// Registers the palette types for content and declares the "Select Color Palette" cheat (the
// palettes of the resource folder "ColorPalette"), once, at start-up.
namespace Corvane {
void RegisterColorPaletteTypes();
}
