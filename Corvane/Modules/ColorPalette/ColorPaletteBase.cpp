/*
 * Turns colour ids into colours and writes them to material colour properties. The lookup reads
 * the live ColorPaletteManager on each call and caches nothing, so a caller picks up whatever the
 * manager holds at that moment. The material pass walks parallel lists by index and asks the
 * lookup once per entry it colours.
 */
#include "Corvane/Modules/ColorPalette/ColorPaletteBase.h"

#include "Corvane/Modules/ColorPalette/ColorPaletteManager.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Extensions/Shaders.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane {

void ColorPaletteBase::ColorPaletteBaseVariables::VisitFields(engine::FieldVisitor& v) {
    v("m_ColorIDs", m_ColorIDs);
    v("m_ColorsIndexes", m_ColorsIndexes);
    v("m_Materials", m_Materials);
    v("m_ChangeMaterialsColor", m_ChangeMaterialsColor);
}

engine::Color ColorPaletteBase::GetTargetPaletteColorWithID(const std::string& ID) {
    const ColorPaletteManager* manager = ColorPaletteManager::Instance();
    if (ID.empty() || !manager || manager->ColorsDictionary().Count() == 0) return engine::Color::white;
    ColorData data;
    return manager->ColorsDictionary().TryGetValue(ID, data) ? data.m_Color : engine::Color::white;
}

void ColorPaletteBase::SetMaterialColors(const std::vector<engine::Handle<engine::Material>>& materials,
                                         const std::vector<bool>& changeMaterialsColor,
                                         const std::vector<std::string>& colorIDs,
                                         const std::vector<int>& colorsIndexes) {
    // The id list is left out of this check and tested per entry instead: with three materials,
    // flags and indexes but two ids, entries 0 and 1 can be coloured while entry 2 is skipped.
    if (materials.empty() || materials.size() != changeMaterialsColor.size() ||
        materials.size() != colorsIndexes.size())
        return;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        engine::Material* material = materials[i].Get();
        if (!material || !changeMaterialsColor[i]) continue;
        std::vector<std::string> names;
        if (!Shaders::TryGetColorPropertiesNames(material->shader(), names)) continue;
        // Authored lists can fall out of step with the shader or with each other; such an entry
        // is skipped rather than read past its list.
        if (i >= colorIDs.size() || colorsIndexes[i] < 0 ||
            static_cast<std::size_t>(colorsIndexes[i]) >= names.size()) {
            Debug::LogWarning("[Color Palette] Material " + material->name() +
                              " has no colour id or colour property for entry " + std::to_string(i));
            continue;
        }
        // An id the manager lacks paints the property white; it does not leave the old colour.
        material->SetColor(names[static_cast<std::size_t>(colorsIndexes[i])], GetTargetPaletteColorWithID(colorIDs[i]));
    }
}

}  // namespace Corvane
