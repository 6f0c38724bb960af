/*
 * Turns pointer presses into calls on the MaterialSwitcher of the same object. The hold buttons'
 * press and release events only set and clear a flag, and Update repeats the switch on each frame
 * while the flag is set; the click buttons act once, straight from their listeners. Awake has to
 * run first, since it finds the switcher and connects the buttons.
 */
#include "Tools/Demos/MaterialSwitcher/DEMO_MaterialSwitcher.h"

#include "Corvane/Widgets/MaterialSwitcher/MaterialSwitcherTypes.h"
#include "Corvane/Widgets/UIComponents/UIComponentTypes.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane::Widgets::Demo {

void DEMO_MaterialSwitcher::Awake() {
    m_MaterialSwitcher = GetComponent<MaterialSwitcher>();
    // An unassigned trigger is skipped, and its flag then keeps the value it was loaded with, as
    // the flags are serialized fields too.
    if (ButtonEventTrigger* t = m_DefaultButtonEventTrigger.Get()) {
        m_DefaultDown = t->Down.Subscribe([this] { m_HoldDefaultButton = true; }, this);
        m_DefaultUp = t->Up.Subscribe([this] { m_HoldDefaultButton = false; }, this);
    }
    if (ButtonEventTrigger* t = m_HitButtonEventTrigger.Get()) {
        m_HitDown = t->Down.Subscribe([this] { m_HoldHitButton = true; }, this);
        m_HitUp = t->Up.Subscribe([this] { m_HoldHitButton = false; }, this);
    }
    if (engine::Button* b = m_DeadButton.Get()) b->onClick().AddListener([this] { OnDeadButton(); }, this);
    if (engine::Button* b = m_ResetButton.Get()) b->onClick().AddListener([this] { OnResetButton(); }, this);
}

void DEMO_MaterialSwitcher::Update() {
    // With both held, the default switch is asked for first and the hit switch second, within the
    // same frame.
    if (m_HoldDefaultButton) OnHoldDefaultButton();
    if (m_HoldHitButton) OnHoldHitButton();
}

void DEMO_MaterialSwitcher::OnHoldDefaultButton() {
    if (MaterialSwitcher* s = m_MaterialSwitcher.Get()) s->DefaultSwitch();
}

void DEMO_MaterialSwitcher::OnHoldHitButton() {
    if (MaterialSwitcher* s = m_MaterialSwitcher.Get()) s->Switch(m_HitParameters);
}

void DEMO_MaterialSwitcher::OnDeadButton() {
    if (MaterialSwitcher* s = m_MaterialSwitcher.Get()) s->Switch(m_DeadParameters);
}

void DEMO_MaterialSwitcher::OnResetButton() {
    if (MaterialSwitcher* s = m_MaterialSwitcher.Get()) s->ResetMaterials();
}

void RegisterMaterialSwitcherDemoTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so they run once however often this is called.
    done = true;
    RegisterMaterialSwitcherTypes();
    RegisterUIComponentTypes();
    engine::SerializedTypes::Register<DEMO_MaterialSwitcher>("Corvane.Widgets.Demo.DEMO_MaterialSwitcher",
                                                             CORVANE_MODULE);
}

}  // namespace Corvane::Widgets::Demo
