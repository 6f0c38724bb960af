/*
 * Makes three palette classes known to the engine under fixed names and ties the cheat menu entry
 * to ColorPaletteCheats::ChangeColorPalette.
 */
#include "Corvane/Modules/ColorPalette/ColorPaletteTypes.h"

#include "Corvane/Modules/CheatMenu/Methods.h"
#include "Corvane/Modules/ColorPalette/ColorPaletteCheats.h"
#include "Corvane/Modules/ColorPalette/ColorPaletteData.h"
#include "Corvane/Modules/ColorPalette/ColorPaletteLinker.h"
#include "Corvane/Modules/ColorPalette/ColorPaletteManager.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterColorPaletteTypes() {
    static bool done = false;
    // A repeated call returns here, so nothing is registered or declared twice.
    if (done) return;
    done = true;
    constexpr const char* kModule = "corvane.colorpalette";
    engine::SerializedTypes::Register<ColorPaletteData>("Corvane.ColorPaletteData", kModule);
    engine::SerializedTypes::Register<ColorPaletteManager>("Corvane.ColorPaletteManager", kModule);
    engine::SerializedTypes::Register<ColorPaletteLinker>("Corvane.ColorPaletteLinker", kModule);
    // The dropdown names its type by the string registered above, so the two must change together;
    // its folder is the constant that Palettes() loads from.
    Methods::Declare(
        kModule, "Corvane.ColorPaletteCheats", "ChangeColorPalette",
        DropdownCheatAttribute::Of<ColorPaletteData>(ColorPaletteCheats::kDisplayName, "Corvane.ColorPaletteData",
                                                     ColorPaletteCheats::kResourceFolder),
        &ColorPaletteCheats::ChangeColorPalette);
}

}  // namespace Corvane
