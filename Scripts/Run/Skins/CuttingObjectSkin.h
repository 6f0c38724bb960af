#pragma once
// The cutting tool's skin on a model: a part under each attachment point, in the order motor,
// handle, centre, effect (empty templates skipped); then, on a model with a blade root, the
// blade twice, the second turned half a turn about its own up axis, for a two-sided blade.
// The run's tool has no blade root: its blade manager lays the blades out (and re-dresses them
// when the equipped skin changes). The part templates carry their own materials.
//
// Created: follows GameManager::OnCuttingObjectSkinUpdated until destroyed. Before its first
// frame the run's model dresses itself with the equipped skin, the shop's with its first skin.
// A model dressed before then (the shop dresses its preview when it opens) keeps that dress.
#include <vector>

#include "Scripts/Run/Skins/Skin.h"
#include "engine/assets/FieldVisitor.h"

namespace Run {

class CuttingObjectSkin : public Skin {
public:
    engine::Handle<engine::Transform> m_Motor;
    engine::Handle<engine::Transform> m_Handle;
    engine::Handle<engine::Transform> m_Blade;
    engine::Handle<engine::Transform> m_Center;
    engine::Handle<engine::Transform> m_Effect;

    void VisitFields(engine::FieldVisitor& v);

    void Awake() override;
    void OnDestroy() override;

    void GameManager_OnSkinUpdated() override;
    // A skin of another kind dresses nothing.
    void Initialize(SkinScriptableObject* skin) override;
    // Clears the old parts and adds the skin's; nullptr leaves the model bare.
    virtual void InitializeCuttingObjectSkin(CuttingObjectSkinScriptableObject* skin);
};

class InGameCuttingObjectSkin : public CuttingObjectSkin {
public:
    void Start() override;
};

class ShopCuttingObjectSkin : public CuttingObjectSkin {
public:
    engine::Handle<CuttingObjectSkinScriptableObject> m_CuttingObjectSkin;
    Renderers m_CuttingObjectRenderers;

    void VisitFields(engine::FieldVisitor& v);
    void Awake() override;
    void Start() override;
    // The tool's own renderers get back the materials they were made with, so a silhouette
    // shown before does not stay on them.
    void InitializeCuttingObjectSkin(CuttingObjectSkinScriptableObject* skin) override;
    // The locked look: the tool's renderers, colour slots and whole-part renderers all in
    // DarkMaterial.
    void InitializeCuttingObjectSkinWithDarkMaterial(CuttingObjectSkinScriptableObject* skin);

private:
    std::vector<std::vector<engine::Material*>> m_OwnMaterials;
};

}  // namespace Run
