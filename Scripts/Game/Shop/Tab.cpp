/*
 * Ties one kind of skin to its unlock list in the saved record, and tells listeners when the tab
 * is pressed. Initialization hides the tab's group and sizes the list to the library; a press only
 * raises the event, so the listener has to call ActiveVisual.
 */
#include "Scripts/Game/Shop/Tab.h"

#include "Scripts/Game/Shop/ShopFeedback.h"
#include "Scripts/Run/Seams/SavedRecord.h"

void Tab::VisitFields(engine::FieldVisitor& v) {
    v("m_SkinType", m_SkinType);
    v("m_VisualOff", m_VisualOff);
    v("m_VisualOn", m_VisualOn);
    v("m_Group", m_Group);
}

std::vector<bool>& Tab::_SkinsData() {
    Data* data = Run::SavedRecord();
    if (!data) return m_NoRecord;
    return m_SkinType == SkinType::Character ? data->CharacterSkinsUnlocked : data->CuttingObjectSkinsUnlocked;
}

// Clearing first lets this run again without doubling the skins. For three skins, an empty list
// becomes true, false, false; a list of two gains one false. A longer list is not cut.
void Tab::InitializeData() {
    m_SkinScriptableObjects.clear();
    if (const Run::Library* library = Run::Library::Instance()) {
        if (m_SkinType == SkinType::Character)
            for (const auto& skin : library->m_CharacterSkins) m_SkinScriptableObjects.emplace_back(skin.Get());
        else
            for (const auto& skin : library->m_CuttingObjectSkins) m_SkinScriptableObjects.emplace_back(skin.Get());
    }
    std::vector<bool>& list = _SkinsData();
    while (list.size() < m_SkinScriptableObjects.size()) list.push_back(list.empty());
}

void Tab::ButtonSelected() {
    ShopFeedback::Button(HapticType::MediumImpact);
    OnButtonSelected.Invoke(this);
}

void Tab::ActiveVisual(bool active) {
    if (engine::GameObject* on = m_VisualOn.Get()) on->SetActive(active);
    if (engine::GameObject* off = m_VisualOff.Get()) off->SetActive(!active);
    if (engine::GameObject* group = m_Group.Get()) group->SetActive(active);
}

// An index outside the list, negative ones included, is ignored.
void Tab::UpdateSkinData(int index) {
    std::vector<bool>& list = _SkinsData();
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) list[static_cast<std::size_t>(index)] = true;
}

void Tab::Initialization() {
    ActiveVisual(false);
    InitializeData();
}
