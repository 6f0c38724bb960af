/*
 * Dresses a character model from a skin asset and colours it. A skin change, Start and Initialize
 * all end in the virtual InitializeCharacterSkin, where the base clears the old parts and builds
 * new ones, and the derived class then colours the result. That order is fixed, because the
 * colouring walks the list of part instances the base has just filled.
 */
#include "Scripts/Run/Skins/CharacterSkin.h"

#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Skins/EquippedSkins.h"

namespace Run {

void CharacterSkin::VisitFields(engine::FieldVisitor& v) {
    v("m_HelmetRoot", m_HelmetRoot);
    v("m_GlassesRoot", m_GlassesRoot);
    v("m_GlovesRoot_R", m_GlovesRoot_R);
    v("m_GlovesRoot_L", m_GlovesRoot_L);
    v("m_ShoesRoot_R", m_ShoesRoot_R);
    v("m_ShoesRoot_L", m_ShoesRoot_L);
    v("m_BagRoot", m_BagRoot);
}

void CharacterSkin::Awake() {
    // The callback captures this, so OnDestroy has to drop the subscription before the component
    // goes away.
    m_SkinUpdated = GameManager::OnCharacterSkinUpdated.Subscribe([this] { GameManager_OnSkinUpdated(); }, this);
}

void CharacterSkin::OnDestroy() { m_SkinUpdated.Reset(); }

void CharacterSkin::GameManager_OnSkinUpdated() { InitializeCharacterSkin(EquippedCharacterSkin()); }

void CharacterSkin::Initialize(SkinScriptableObject* skin) {
    InitializeCharacterSkin(dynamic_cast<CharacterSkinScriptableObject*>(skin));
}

void CharacterSkin::InitializeCharacterSkin(CharacterSkinScriptableObject* skin) {
    // Clearing precedes the null check, so a null skin still strips the old parts.
    ClearObjects();
    if (!skin) return;
    AddObject(skin->m_Helmet.Get(), m_HelmetRoot.Get());
    AddObject(skin->m_Glasses.Get(), m_GlassesRoot.Get());
    AddObject(skin->m_Gloves_R.Get(), m_GlovesRoot_R.Get());
    AddObject(skin->m_Gloves_L.Get(), m_GlovesRoot_L.Get());
    AddObject(skin->m_Shoes_R.Get(), m_ShoesRoot_R.Get());
    AddObject(skin->m_Shoes_L.Get(), m_ShoesRoot_L.Get());
    AddObject(skin->m_Bag.Get(), m_BagRoot.Get());
}

void InGameCharacterSkin::VisitFields(engine::FieldVisitor& v) {
    CharacterSkin::VisitFields(v);
    v("m_CharacterRenderers", m_CharacterRenderers);
}

void InGameCharacterSkin::Start() {
    if (!m_Dressed) InitializeCharacterSkin(EquippedCharacterSkin());
}

void InGameCharacterSkin::InitializeCharacterSkin(CharacterSkinScriptableObject* skin) {
    CharacterSkin::InitializeCharacterSkin(skin);
    // With a null skin the body keeps the colour it had; only the parts go.
    if (skin) InitializeMaterial(m_CharacterRenderers, skin->m_CharacterColor.Get());
}

void ShopCharacterSkin::VisitFields(engine::FieldVisitor& v) {
    CharacterSkin::VisitFields(v);
    v("m_CharacterSkin", m_CharacterSkin);
    v("m_CharacterRenderers", m_CharacterRenderers);
}

void ShopCharacterSkin::Start() {
    if (!m_Dressed) InitializeCharacterSkin(m_CharacterSkin.Get());
}

void ShopCharacterSkin::InitializeCharacterSkin(CharacterSkinScriptableObject* skin) {
    CharacterSkin::InitializeCharacterSkin(skin);
    if (!skin) return;
    // The general material goes first: it fills every slot of the whole-part renderers, so after
    // the colour it would wipe any colour slot on those same renderers.
    ResetAnotherSkinPartMaterial();
    InitializeMaterial(m_CharacterRenderers, skin->m_CharacterColor.Get());
}

void ShopCharacterSkin::InitializeCharacterSkinWithDarkMaterial(CharacterSkinScriptableObject* skin) {
    // The normal build comes first: the parts must exist before they can be darkened, and its
    // colouring would otherwise cover the dark material.
    InitializeCharacterSkin(skin);
    const Library* library = Library::Instance();
    engine::Material* dark = library ? library->DarkMaterial.Get() : nullptr;
    SetSkinMaterial(m_CharacterRenderers, dark);
    SetInstantiatedSkinPartsMaterials(dark, false);
    SetInstantiatedSkinPartsMaterials(dark, true);
}

}  // namespace Run
