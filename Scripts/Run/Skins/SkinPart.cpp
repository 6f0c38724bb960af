/*
 * Paints a part's renderers, either at chosen slots or at every slot, by copying the renderer's
 * material list, editing the copy and writing it back whole, since editing the copy alone changes
 * nothing on the renderer.
 */
#include "Scripts/Run/Skins/SkinPart.h"

#include <string>

#include "Corvane/Modules/Core/Debug.h"

namespace Run {

void SkinPart::SetMaterial(engine::Material* material) {
    for (const MaterialChanger& changer : m_MaterialChanger) {
        engine::Renderer* renderer = changer.m_Renderer.Get();
        if (!renderer) continue;
        // Read afresh for each changer, so two changers on one renderer keep each other's slots.
        std::vector<engine::Material*> materials = renderer->sharedMaterials();
        // With two materials, ids 0 and 1 pass; -1 and 2 are logged and skipped, and the remaining
        // changers still run.
        if (changer.m_MaterialID < 0 || static_cast<std::size_t>(changer.m_MaterialID) >= materials.size()) {
            Debug::LogWarning("[Skin] " + gameObject()->name() + ": no material slot " +
                              std::to_string(changer.m_MaterialID) + " on " + renderer->gameObject()->name());
            continue;
        }
        materials[static_cast<std::size_t>(changer.m_MaterialID)] = material;
        renderer->SetSharedMaterials(materials);
    }
}

void SkinPart::SetAllMaterial(engine::Material* material) {
    for (const auto& handle : m_AllSkinPart) {
        engine::Renderer* renderer = handle.Get();
        if (!renderer) continue;
        std::vector<engine::Material*> materials = renderer->sharedMaterials();
        for (engine::Material*& slot : materials) slot = material;
        renderer->SetSharedMaterials(materials);
    }
}

}  // namespace Run
