/*
 * Swaps a renderer's shared materials and restores them from a remembered list. Switching and
 * resetting both call Link first, so the list is taken before the first swap even if Awake has not
 * run.
 */
#include "Corvane/Widgets/MaterialSwitcher/RendererLinker.h"

namespace Corvane {

void RendererLinker::Link() {
    // A second capture could add the switched material to the remembered ones.
    if (m_linked) return;
    m_linked = true;
    m_Renderer = GetComponent<engine::Renderer>();
    if (const engine::Renderer* r = m_Renderer.Get())
        for (engine::Material* m : r->sharedMaterials()) m_defaultMaterials.emplace_back(m);
}

void RendererLinker::SwitchMaterial(engine::Material* material) {
    Link();
    engine::Renderer* r = m_Renderer.Get();
    if (!r) return;
    r->SetSharedMaterials(std::vector<engine::Material*>(r->sharedMaterials().size(), material));
}

void RendererLinker::ResetMaterial() {
    Link();
    engine::Renderer* r = m_Renderer.Get();
    if (!r) return;
    std::vector<engine::Material*> materials;
    materials.reserve(m_defaultMaterials.size());
    for (const auto& m : m_defaultMaterials) materials.push_back(m.Get());
    r->SetSharedMaterials(materials);
}

}  // namespace Corvane
