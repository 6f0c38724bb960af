#pragma once
// One tab of the shop: a kind of skin, its looks, and the saved record's unlock list of that
// kind with the library's skins of that kind.
//
// The unlock list is the record's own: SkinsData() reads the member of the current record each
// time (never a copy, nor a pointer a reallocation or a new record could leave behind), so a
// cell unlocked through the tab is saved with the record. InitializeData appends entries until
// there is one per skin, each new entry owned only when it is the first.
#include <vector>

#include "Scripts/Run/Level/Library.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Tab : public engine::Component {
public:
    using SkinType = Run::SkinType;

    engine::Event<Tab*> OnButtonSelected;
    SkinType m_SkinType = SkinType::Character;
    engine::Handle<engine::GameObject> m_VisualOff;
    engine::Handle<engine::GameObject> m_VisualOn;
    engine::Handle<engine::GameObject> m_Group;

    void VisitFields(engine::FieldVisitor& v);

    void InitializeData();
    // The tab's button: feedback, then OnButtonSelected(this).
    void ButtonSelected();
    void ActiveVisual(bool active);
    void UpdateSkinData(int index);
    void Initialization();

    // The current record's list of this kind; an empty list of the tab's own without a record.
    std::vector<bool>& _SkinsData();
    const std::vector<engine::Handle<Run::SkinScriptableObject>>& _SkinScriptableObjects() const {
        return m_SkinScriptableObjects;
    }
    SkinType GetSkinType() const { return m_SkinType; }

private:
    std::vector<engine::Handle<Run::SkinScriptableObject>> m_SkinScriptableObjects;
    std::vector<bool> m_NoRecord;
};
