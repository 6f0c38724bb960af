/*
 * Turns presses and changes of UI widgets into calls of the menu's OnTriggerCheat. Initialize
 * gives a row its menu, index and label; rows with a value then need SetUp, which fills the widget
 * and adds the listener that sends the value. The menu is looked up through a handle at each
 * event, and nothing is sent when it is gone.
 */
#include "Corvane/Modules/CheatMenu/CheatMenuRows.h"

#include "Corvane/Modules/CheatMenu/CheatMenuCanvas.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

void CheatMenuBase::Initialize(CheatMenuCanvas* cheatMenu, int index, const std::string& name) {
    m_CheatMenu = cheatMenu;
    m_Index = index;
    if (engine::Text* text = m_CheatName.Get()) text->SetText(name);
}

CheatMenuCanvas* CheatMenuBase::Menu() const { return m_CheatMenu.Get(); }

void CheatMenuButton::Initialize(CheatMenuCanvas* cheatMenu, int index, const std::string& name) {
    CheatMenuBase::Initialize(cheatMenu, index, name);
    m_Button = GetComponentInChildren<engine::Button>();
    // The listener makes a virtual call, so a one-shot row gets its own behaviour without adding a
    // listener of its own.
    if (engine::Button* b = m_Button.Get()) b->onClick().AddListener([this] { OnClickedButton(); }, this);
}

void CheatMenuButton::OnClickedButton() {
    if (CheatMenuCanvas* menu = Menu()) menu->OnTriggerCheat(m_Index);
}

void CheatMenuDoOnce::OnClickedButton() {
    CheatMenuButton::OnClickedButton();
    engine::Button* b = m_Button.Get();
    if (!b) return;
    b->SetInteractable(false);
    if (auto* label = b->GetComponentInChildren<engine::Text>()) label->SetText(BUTTON_CLICKED_NAME);
}

void CheatMenuToggle::SetUp(const ToggleCheatAttribute& attribute) {
    engine::Toggle* toggle = m_Toggle.Get();
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(attribute.DefaultValue());
    toggle->onValueChanged().AddListener(
        [this](bool on) {
            if (CheatMenuCanvas* menu = Menu()) menu->OnTriggerCheat(m_Index, {CheatArgument(on)});
        },
        this);
}

void CheatMenuDropdown::SetUp(const DropdownCheatAttribute& attribute) {
    m_objectType = attribute.DataAssetType();
    m_ObjectList = attribute.LoadObjects();
    // Filtering comes before the options are built, so an option's index is also its index in
    // m_ObjectList: "A", "DEMO_B", "C" become options 0 and 1, and choosing 1 sends "C". The text
    // is matched anywhere in the name.
    std::erase_if(m_ObjectList,
                  [](const CheatAsset& a) { return !a.object || a.name.find(DEMO_PREFIX) != std::string::npos; });
    engine::Dropdown* dropdown = m_DropDown.Get();
    if (!dropdown) return;
    dropdown->ClearOptions();
    std::vector<std::string> names;
    for (const CheatAsset& a : m_ObjectList) names.push_back(a.name);
    dropdown->AddOptions(names);
    dropdown->SetValueWithoutNotify(0);
    dropdown->onItemChosen().AddFunction(
        [this](int index) {
            if (index < 0 || index >= static_cast<int>(m_ObjectList.size())) return;
            if (CheatMenuCanvas* menu = Menu())
                menu->OnTriggerCheat(m_Index, {CheatArgument(m_ObjectList[static_cast<std::size_t>(index)].object)});
        },
        this);
}

}  // namespace Corvane
