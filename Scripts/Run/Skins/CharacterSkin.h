#pragma once
// The character's skin on a model: a part under each attachment point, in the order helmet,
// glasses, right glove, left glove, right shoe, left shoe, bag (empty templates skipped), and
// the body colour. The run's runner wears the equipped skin; the shop's preview character
// shows any skin, a locked one as a dark silhouette.
//
// Created: follows GameManager::OnCharacterSkinUpdated until destroyed. Before its first frame
// the run's model dresses itself with the equipped skin, the shop's with its first skin.
// A model dressed before then (the shop dresses its preview when it opens) keeps that dress.
#include "Scripts/Run/Skins/Skin.h"
#include "engine/assets/FieldVisitor.h"

namespace Run {

class CharacterSkin : public Skin {
public:
    engine::Handle<engine::Transform> m_HelmetRoot;
    engine::Handle<engine::Transform> m_GlassesRoot;
    engine::Handle<engine::Transform> m_GlovesRoot_R;
    engine::Handle<engine::Transform> m_GlovesRoot_L;
    engine::Handle<engine::Transform> m_ShoesRoot_R;
    engine::Handle<engine::Transform> m_ShoesRoot_L;
    engine::Handle<engine::Transform> m_BagRoot;

    void VisitFields(engine::FieldVisitor& v);

    void Awake() override;
    void OnDestroy() override;

    void GameManager_OnSkinUpdated() override;
    // A skin of another kind dresses nothing.
    void Initialize(SkinScriptableObject* skin) override;
    // Clears the old parts and adds the skin's; nullptr leaves the model bare.
    virtual void InitializeCharacterSkin(CharacterSkinScriptableObject* skin);
};

class InGameCharacterSkin : public CharacterSkin {
public:
    Renderers m_CharacterRenderers;

    void VisitFields(engine::FieldVisitor& v);
    void Start() override;
    // The body and the parts' colour slots take the skin's colour.
    void InitializeCharacterSkin(CharacterSkinScriptableObject* skin) override;
};

class ShopCharacterSkin : public CharacterSkin {
public:
    engine::Handle<CharacterSkinScriptableObject> m_CharacterSkin;
    Renderers m_CharacterRenderers;

    void VisitFields(engine::FieldVisitor& v);
    void Start() override;
    // The parts start from GeneralMaterial, then the colour slots and the body take the colour.
    void InitializeCharacterSkin(CharacterSkinScriptableObject* skin) override;
    // The locked look: body, colour slots and whole-part renderers all in DarkMaterial.
    void InitializeCharacterSkinWithDarkMaterial(CharacterSkinScriptableObject* skin);
};

}  // namespace Run
