/*
 * Lets a debug menu list the palettes in the resource folder and hand a chosen one to the scene's
 * manager.
 */
#include "Corvane/Modules/ColorPalette/ColorPaletteCheats.h"

#include "Corvane/Modules/ColorPalette/ColorPaletteManager.h"
#include "Corvane/Modules/Core/Debug.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObjects.h"

namespace Corvane {

std::vector<ColorPaletteData*> ColorPaletteCheats::Palettes() {
    return engine::Resources::LoadAll<ColorPaletteData>(kResourceFolder);
}

void ColorPaletteCheats::ChangeColorPalette(ColorPaletteData* data) {
    if (ColorPaletteManager* manager = engine::FindObjectOfType<ColorPaletteManager>()) {
        // A palette found in the folder but absent from the manager's own list is not loaded.
        manager->LoadColorPalette(data);
        return;
    }
    Debug::LogWarning(
        "[Color Palette] Trying to use Color Palette but no Color Palette Manager is present in the scene");
}

}  // namespace Corvane
