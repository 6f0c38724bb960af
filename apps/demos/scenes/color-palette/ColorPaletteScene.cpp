// "color-palette": sky, ground and spawned tiles coloured from the palette manager; Space adds a
// tile, the cheat menu's "Select Color Palette" switches the palette.
#include "Corvane/Modules/CheatMenu/CheatMenuTypes.h"
#include "Corvane/Modules/ColorPalette/ColorPaletteTypes.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "Tools/Demos/ColorPalette/DEMO_ColoredComponentSpawner.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kColorPalette{"color-palette",
                                     "Space adds palette-coloured tiles; the cheat menu switches the palette",
                                     [](engine::World& world) {
                                         engine::RegisterUITypes();
                                         Corvane::RegisterMobileToolkitTypes();  // the build settings the menu reads
                                         Corvane::RegisterCheatMenuTypes();
                                         Corvane::RegisterColorPaletteTypes();
                                         RegisterColorPaletteDemoTypes();
                                         LoadContentScene(world, "color-palette", "ColorPalette.json");
                                     }};

}  // namespace
}  // namespace demos
