/*
 * Dresses a cutting-tool model from a skin asset. Skin changes, Start and Initialize all reach the
 * virtual InitializeCuttingObjectSkin, which clears the parts and builds them anew. The shop's
 * version also handles the tool's own renderers: Awake saves their materials, each build puts them
 * back, and the dark look is painted over the finished build.
 */
#include "Scripts/Run/Skins/CuttingObjectSkin.h"

#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Skins/EquippedSkins.h"

namespace Run {

void CuttingObjectSkin::VisitFields(engine::FieldVisitor& v) {
    v("m_Motor", m_Motor);
    v("m_Handle", m_Handle);
    v("m_Blade", m_Blade);
    v("m_Center", m_Center);
    v("m_Effect", m_Effect);
}

void CuttingObjectSkin::Awake() {
    m_SkinUpdated = GameManager::OnCuttingObjectSkinUpdated.Subscribe([this] { GameManager_OnSkinUpdated(); }, this);
}

void CuttingObjectSkin::OnDestroy() { m_SkinUpdated.Reset(); }

void CuttingObjectSkin::GameManager_OnSkinUpdated() { InitializeCuttingObjectSkin(EquippedCuttingObjectSkin()); }

void CuttingObjectSkin::Initialize(SkinScriptableObject* skin) {
    InitializeCuttingObjectSkin(dynamic_cast<CuttingObjectSkinScriptableObject*>(skin));
}

void CuttingObjectSkin::InitializeCuttingObjectSkin(CuttingObjectSkinScriptableObject* skin) {
    ClearObjects();
    if (!skin) return;
    AddObject(skin->m_Motor.Get(), m_Motor.Get());
    AddObject(skin->m_Handle.Get(), m_Handle.Get());
    AddObject(skin->m_Center.Get(), m_Center.Get());
    AddObject(skin->m_Effect.Get(), m_Effect.Get());
    engine::Transform* bladeRoot = m_Blade.Get();
    // AddObject would still make an instance for a null root, so a model without a blade root has
    // to leave here.
    if (!bladeRoot) return;
    AddObject(skin->m_Blade.Get(), bladeRoot);
    // AddObject resets the local rotation to identity, so this turn leaves the back blade exactly
    // half a turn from the first, which is a separate instance and does not move.
    if (SkinPart* back = AddObject(skin->m_Blade.Get(), bladeRoot)) back->transform()->Rotate(0.0f, -180.0f, 0.0f);
}

void InGameCuttingObjectSkin::Start() {
    if (!m_Dressed) InitializeCuttingObjectSkin(EquippedCuttingObjectSkin());
}

void ShopCuttingObjectSkin::VisitFields(engine::FieldVisitor& v) {
    CuttingObjectSkin::VisitFields(v);
    v("m_CuttingObjectSkin", m_CuttingObjectSkin);
    v("m_CuttingObjectRenderers", m_CuttingObjectRenderers);
}

void ShopCuttingObjectSkin::Awake() {
    CuttingObjectSkin::Awake();
    m_OwnMaterials.clear();
    for (const auto& handle : m_CuttingObjectRenderers) {
        const engine::Renderer* renderer = handle.Get();
        // An empty handle still gets an entry, to keep both lists on the same index: for renderers
        // A, empty, B the saved lists are A's, an empty one, B's.
        m_OwnMaterials.push_back(renderer ? renderer->sharedMaterials() : std::vector<engine::Material*>{});
    }
}

void ShopCuttingObjectSkin::Start() {
    if (!m_Dressed) InitializeCuttingObjectSkin(m_CuttingObjectSkin.Get());
}

void ShopCuttingObjectSkin::InitializeCuttingObjectSkin(CuttingObjectSkinScriptableObject* skin) {
    CuttingObjectSkin::InitializeCuttingObjectSkin(skin);
    // Runs for a null skin too. The second bound covers a build made before Awake has saved
    // anything: the loop then does nothing.
    for (std::size_t i = 0; i < m_CuttingObjectRenderers.size() && i < m_OwnMaterials.size(); ++i)
        if (engine::Renderer* renderer = m_CuttingObjectRenderers[i].Get())
            renderer->SetSharedMaterials(m_OwnMaterials[i]);
}

void ShopCuttingObjectSkin::InitializeCuttingObjectSkinWithDarkMaterial(CuttingObjectSkinScriptableObject* skin) {
    // Must come first: it restores the saved materials, which would undo the dark ones if it ran
    // later.
    InitializeCuttingObjectSkin(skin);
    const Library* library = Library::Instance();
    engine::Material* dark = library ? library->DarkMaterial.Get() : nullptr;
    SetSkinMaterial(m_CuttingObjectRenderers, dark);
    SetInstantiatedSkinPartsMaterials(dark, false);
    SetInstantiatedSkinPartsMaterials(dark, true);
}

}  // namespace Run
