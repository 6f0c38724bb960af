#pragma once
// What the palette manager and its linkers share: the current colour of an id, and recolouring
// colour properties of materials from ids.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class ColorPaletteBase {
public:
    // The material colouring of one owner, as four lists of equal length: material i gets the
    // colour of id i on its colour property number i (in its shader's order) when flag i is set.
    struct ColorPaletteBaseVariables {
        std::vector<std::string> m_ColorIDs;
        std::vector<int> m_ColorsIndexes;
        std::vector<engine::Handle<engine::Material>> m_Materials;
        std::vector<bool> m_ChangeMaterialsColor;

        std::vector<std::string>& ColorIDs() { return m_ColorIDs; }
        std::vector<int>& ColorsIndexes() { return m_ColorsIndexes; }
        std::vector<engine::Handle<engine::Material>>& Materials() { return m_Materials; }
        void SetMaterials(std::vector<engine::Handle<engine::Material>> materials) {
            m_Materials = std::move(materials);
        }
        std::vector<bool>& ChangeMaterialsColor() { return m_ChangeMaterialsColor; }
        void VisitFields(engine::FieldVisitor& v);
    };

    // The manager's current colour; white without a manager, for an empty id, with no colours, or
    // for an id it lacks.
    static engine::Color GetTargetPaletteColorWithID(const std::string& ID);
    // Nothing when the counts of materials, flags and indexes differ or are zero. An entry whose
    // colour id is missing or whose index is beyond its shader's colour properties is skipped
    // with a warning.
    static void SetMaterialColors(const std::vector<engine::Handle<engine::Material>>& materials,
                                  const std::vector<bool>& changeMaterialsColor,
                                  const std::vector<std::string>& colorIDs, const std::vector<int>& colorsIndexes);
};

}  // namespace Corvane
