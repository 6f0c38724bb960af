#pragma once
// The debug cheat that swaps the scene's palette: the palettes it offers come from the resource
// folder "ColorPalette".
#include <vector>

#include "Corvane/Modules/ColorPalette/ColorPaletteData.h"

namespace Corvane {

class ColorPaletteCheats {
public:
    static constexpr const char* kDisplayName = "Select Color Palette";
    static constexpr const char* kResourceFolder = "ColorPalette";

    // The palettes the cheat lists.
    static std::vector<ColorPaletteData*> Palettes();
    // Loads the palette into the scene's manager, searched afresh; without one, a warning.
    static void ChangeColorPalette(ColorPaletteData* data);
};

}  // namespace Corvane
