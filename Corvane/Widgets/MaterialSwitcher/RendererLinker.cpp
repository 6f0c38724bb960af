#include "Corvane/Widgets/MaterialSwitcher/RendererLinker.h"

namespace Corvane {

void RendererLinker::Link() {
    if (m_Linked) return;
    m_Linked = true;
    m_Renderer = GetComponent<engine::Renderer>();
    if (const engine::Renderer* r = m_Renderer.Get())
        for (engine::Material* m : r->sharedMaterials()) m_DefaultMaterials.emplace_back(m);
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
    materials.reserve(m_DefaultMaterials.size());
    for (const auto& m : m_DefaultMaterials) materials.push_back(m.Get());
    r->SetSharedMaterials(materials);
}

}  // namespace Corvane
