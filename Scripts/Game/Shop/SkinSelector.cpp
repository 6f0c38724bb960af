/*
 * Keeps one cell's owned and selected flags in step with its looks, and puts its skin on the
 * models. A tap enters through RealSelected, which branches on ownership: an owned cell equips and
 * is then selected, a locked one is selected and only previewed dark. Both paths meet in Selected,
 * whose static event makes the other enabled cells drop their selection. Initialization has to
 * come first, because the index it stores is what equipping writes to the saved record.
 */
#include "Scripts/Game/Shop/SkinSelector.h"

#include "Scripts/Game/Shop/ShopFeedback.h"
#include "Scripts/Game/Shop/SkinRecorderManager.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Seams/SavedRecord.h"

void SkinSelector::VisitFields(engine::FieldVisitor& v) {
    v("m_LockedObject", m_LockedObject);
    v("m_UnlockedObject", m_UnlockedObject);
    v("m_SelectedObject", m_SelectedObject);
    v("m_LockText", m_LockText);
    v("m_VisualSkin", m_VisualSkin);
    v("m_SkinType", m_SkinType);
    v("m_SkinIndex", m_SkinIndex);
}

void SkinSelector::OnEnable() {
    m_SelectedSubscription =
        OnButtonSelected.Subscribe([this](SkinSelector* selected) { OnOtherSelected(selected); }, this);
}

void SkinSelector::OnDisable() { m_SelectedSubscription.Reset(); }

// The sender hears its own event too and must ignore it, or it would deselect itself at once.
// Cells that were not selected have nothing to redraw.
void SkinSelector::OnOtherSelected(SkinSelector* selected) {
    if (selected == this || !m_IsSelected) return;
    m_IsSelected = false;
    ActiveVisual(m_IsUnlocked, false);
}

void SkinSelector::Initialization(SkinType skinType, int skinIndex, Run::SkinScriptableObject* skin, bool unlock,
                                  bool selected) {
    m_SkinType = skinType;
    m_SkinIndex = skinIndex;
    m_Skin = skin;
    m_IsUnlocked = unlock;
    m_IsSelected = selected;
    if (engine::Image* image = m_VisualSkin.Get()) image->SetSprite(skin ? skin->m_ShopSprite.Get() : nullptr);
    ActiveVisual(unlock, selected);
}

// Selection wins over ownership for the three frames, while the skin image and lock text follow
// ownership alone. With unlock false and selected true, the selected frame and the lock text show,
// and the skin image stays hidden.
void SkinSelector::ActiveVisual(bool unlock, bool selected) {
    if (engine::GameObject* go = m_UnlockedObject.Get()) go->SetActive(unlock && !selected);
    if (engine::GameObject* go = m_LockedObject.Get()) go->SetActive(!unlock && !selected);
    if (engine::GameObject* go = m_SelectedObject.Get()) go->SetActive(selected);
    if (engine::Image* image = m_VisualSkin.Get()) image->gameObject()->SetActive(unlock);
    if (engine::GameObject* go = m_LockText.Get()) go->SetActive(!unlock);
}

// Marks and draws the cell without checking ownership, and changes neither the models nor the
// record.
void SkinSelector::Selected() {
    m_IsSelected = true;
    ActiveVisual(m_IsUnlocked, true);
    OnButtonSelected.Invoke(this);
}

void SkinSelector::RealSelected() {
    if (!m_IsUnlocked) {
        FakeSelected();
        return;
    }
    ButtonPress_UnLock();
    Selected();
}

// The saved record and the run's models are left alone, so the equipped skin stays as it was. The
// cast gives null when the skin is missing or of the other kind.
void SkinSelector::FakeSelected() {
    Selected();
    if (SkinRecorderManager* recorder = SkinRecorderManager::Instance()) {
        if (m_SkinType == SkinType::CuttingObject) {
            if (auto* tool = recorder->ShopCuttingObjectSkin())
                tool->InitializeCuttingObjectSkinWithDarkMaterial(
                    dynamic_cast<Run::CuttingObjectSkinScriptableObject*>(m_Skin.Get()));
        } else if (auto* character = recorder->ShopCharacterSkin()) {
            character->InitializeCharacterSkinWithDarkMaterial(
                dynamic_cast<Run::CharacterSkinScriptableObject*>(m_Skin.Get()));
        }
    }
    ShopFeedback::Button(HapticType::RigidImpact);
}

// Does not test ownership itself; RealSelected does that before calling. The preview model, the
// run's model and the record are each checked separately, so one being absent does not keep the
// others from being updated.
void SkinSelector::ButtonPress_UnLock() {
    SkinRecorderManager* recorder = SkinRecorderManager::Instance();
    Data* data = Run::SavedRecord();
    if (m_SkinType == SkinType::CuttingObject) {
        auto* skin = dynamic_cast<Run::CuttingObjectSkinScriptableObject*>(m_Skin.Get());
        if (recorder && recorder->ShopCuttingObjectSkin())
            recorder->ShopCuttingObjectSkin()->InitializeCuttingObjectSkin(skin);
        Run::CuttingObjectBehaviour* tool = Run::CuttingObjectBehaviour::Instance();
        if (tool && tool->m_InGameCuttingObjectSkin.Get())
            tool->m_InGameCuttingObjectSkin->InitializeCuttingObjectSkin(skin);
        if (data) data->CurrentSkinCuttingObjectID = m_SkinIndex;
        if (tool && tool->GetMultiBladeManager()) tool->GetMultiBladeManager()->InitializeSkin();
    } else {
        auto* skin = dynamic_cast<Run::CharacterSkinScriptableObject*>(m_Skin.Get());
        if (recorder && recorder->ShopCharacterSkin()) recorder->ShopCharacterSkin()->InitializeCharacterSkin(skin);
        Run::CharacterModel* character = Run::CharacterModel::Instance();
        if (character && character->m_InGameCharacterSkin.Get())
            character->m_InGameCharacterSkin->InitializeCharacterSkin(skin);
        if (data) data->CurrentSkinCharacterID = m_SkinIndex;
    }
    ShopFeedback::Button(HapticType::MediumImpact);
}
