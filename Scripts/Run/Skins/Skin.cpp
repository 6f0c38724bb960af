/*
 * Builds, clears and paints the part instances of a dressed model. AddObject records each instance
 * in m_InstantiatedSkinParts. ClearObjects and the instantiated-part painters work from that list,
 * so a part made any other way would be neither removed nor coloured by them.
 */
#include "Scripts/Run/Skins/Skin.h"

#include "Corvane/Modules/Extensions/TransformExtensions.h"
#include "Scripts/Run/Level/Library.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"

namespace Run {

SkinPart* Skin::AddObject(const SkinPart* skinPart, engine::Transform* root) {
    if (!skinPart) return nullptr;
    SkinPart* part = engine::Instantiate(skinPart, root);
    engine::Transform* t = part->transform();
    t->SetLocalPositionAndRotation(engine::Vector3(), engine::Quaternion::identity);
    // Without a root there is no layer to take, so the part keeps its own.
    if (root) Corvane::TransformExtensions::SetLayer(t, root->gameObject()->layer());
    m_InstantiatedSkinParts.emplace_back(part);
    return part;
}

void Skin::ClearObjects() {
    // Set on every clear, even when no part is built after it, so a model dressed with a null skin
    // stays bare when Start runs.
    m_Dressed = true;
    for (const auto& handle : m_InstantiatedSkinParts)
        if (SkinPart* part = handle.Get()) {
            part->gameObject()->SetActive(false);
            engine::Destroy(part->gameObject());
        }
    m_InstantiatedSkinParts.clear();
}

void Skin::SetSkinMaterial(const Renderers& renderers, engine::Material* material) {
    for (const auto& handle : renderers)
        if (engine::Renderer* renderer = handle.Get()) renderer->SetSharedMaterial(material);
}

void Skin::SetSkinPartsMaterials(const std::vector<engine::Handle<SkinPart>>& parts, engine::Material* material,
                                 bool allMaterials) {
    for (const auto& handle : parts) {
        SkinPart* part = handle.Get();
        if (!part) continue;
        // True repaints whole renderers, false only the slots the part lists for colour.
        if (allMaterials)
            part->SetAllMaterial(material);
        else
            part->SetMaterial(material);
    }
}

void Skin::InitializeMaterial(const Renderers& renderers, engine::Material* material) {
    SetInstantiatedSkinPartsMaterials(material, false);
    SetSkinMaterial(renderers, material);
}

void Skin::ResetAnotherSkinPartMaterial() {
    const Library* library = Library::Instance();
    SetInstantiatedSkinPartsMaterials(library ? library->GeneralMaterial.Get() : nullptr, true);
}

}  // namespace Run
