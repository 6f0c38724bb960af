#pragma once
// A cell of the shop's grid: one skin of the current tab's kind, locked, owned or selected.
// Selecting a cell (a tap, or the buy pick's highlight) deselects the others through the static
// OnButtonSelected, which every enabled cell listens to. A tap on an owned cell equips it (the
// preview model and the run's model, and the saved record); on a locked one it shows the skin
// as a silhouette on the preview.
#include "Scripts/Run/Level/Library.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

class SkinSelector : public engine::Component {
public:
    using SkinType = Run::SkinType;

    static inline engine::Event<SkinSelector*> OnButtonSelected;

    engine::Handle<engine::GameObject> m_LockedObject;
    engine::Handle<engine::GameObject> m_UnlockedObject;
    engine::Handle<engine::GameObject> m_SelectedObject;
    engine::Handle<engine::GameObject> m_LockText;
    engine::Handle<engine::Image> m_VisualSkin;
    SkinType m_SkinType = SkinType::Character;
    int m_SkinIndex = 0;

    void VisitFields(engine::FieldVisitor& v);

    void OnEnable() override;
    void OnDisable() override;

    void Initialization(SkinType skinType, int skinIndex, Run::SkinScriptableObject* skin, bool unlock, bool selected);
    void ActiveVisual(bool unlock, bool selected);
    void Selected();
    // The cell's button.
    void RealSelected();
    void FakeSelected();
    // Equips the cell's skin.
    void ButtonPress_UnLock();
    void ButtonPress_Lock() {}
    void RandomUnlockPicked() { m_IsUnlocked = true; }

    bool IsUnlocked() const { return m_IsUnlocked; }
    bool IsSelected() const { return m_IsSelected; }
    int SkinIndex() const { return m_SkinIndex; }
    SkinType GetSkinType() const { return m_SkinType; }
    Run::SkinScriptableObject* Skin() const { return m_Skin.Get(); }

private:
    void OnOtherSelected(SkinSelector* selected);

    engine::Handle<Run::SkinScriptableObject> m_Skin;
    bool m_IsUnlocked = false;
    bool m_IsSelected = false;
    engine::Subscription m_SelectedSubscription;
};
