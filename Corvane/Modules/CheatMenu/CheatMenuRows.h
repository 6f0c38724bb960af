#pragma once
// The menu's simple rows, each on the root of its template: a button (runs the cheat on every
// press), a one-shot button (runs once, then reads "Done" and cannot be pressed), a toggle (set
// to its default silently, then each change runs the cheat with the new state) and a dropdown
// of data assets (names without "DEMO_"; choosing one, even the one shown, runs the cheat).
#include <string>
#include <vector>

#include "Corvane/Modules/CheatMenu/CheatAttributes.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Corvane {

class CheatMenuCanvas;

class CheatMenuBase : public engine::Component {
public:
    engine::Handle<engine::Text> m_CheatName;

    virtual void Initialize(CheatMenuCanvas* cheatMenu, int index, const std::string& name);
    int Index() const { return m_Index; }

    void VisitFields(engine::FieldVisitor& v) { v("m_CheatName", m_CheatName); }

protected:
    CheatMenuCanvas* Menu() const;

    engine::Handle<CheatMenuCanvas> m_CheatMenu;
    int m_Index = -1;
};

class CheatMenuButton : public CheatMenuBase {
public:
    void Initialize(CheatMenuCanvas* cheatMenu, int index, const std::string& name) override;
    virtual void OnClickedButton();
    engine::Button* GetButton() const { return m_Button.Get(); }

protected:
    engine::Handle<engine::Button> m_Button;
};

class CheatMenuDoOnce : public CheatMenuButton {
public:
    static constexpr const char* BUTTON_CLICKED_NAME = "Done";
    void OnClickedButton() override;
};

class CheatMenuToggle : public CheatMenuBase {
public:
    engine::Handle<engine::Toggle> m_Toggle;

    void SetUp(const ToggleCheatAttribute& attribute);

    void VisitFields(engine::FieldVisitor& v) {
        CheatMenuBase::VisitFields(v);
        v("m_Toggle", m_Toggle);
    }
};

class CheatMenuDropdown : public CheatMenuBase {
public:
    static constexpr const char* DEMO_PREFIX = "DEMO_";
    engine::Handle<engine::Dropdown> m_DropDown;

    void SetUp(const DropdownCheatAttribute& attribute);
    const std::vector<CheatAsset>& ObjectList() const { return m_ObjectList; }

    void VisitFields(engine::FieldVisitor& v) {
        CheatMenuBase::VisitFields(v);
        v("m_DropDown", m_DropDown);
    }

private:
    std::vector<CheatAsset> m_ObjectList;
    std::string m_objectType;
};

}  // namespace Corvane
