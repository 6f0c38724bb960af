#pragma once
// The material-switcher demo: two hold buttons keep switching while pressed (the default
// parameters' material, or the hit parameters with their reset delay, so the lock decides what
// each frame's switch does), DEAD switches to the dead look, RESET gives the authored materials
// back at once.
#include "Corvane/Widgets/MaterialSwitcher/MaterialSwitcher.h"
#include "Corvane/Widgets/MaterialSwitcher/MaterialSwitcherParameters.h"
#include "Corvane/Widgets/UIComponents/ButtonEventTrigger.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Corvane::Widgets::Demo {

class DEMO_MaterialSwitcher : public engine::Component {
public:
    engine::Handle<ButtonEventTrigger> m_DefaultButtonEventTrigger;
    engine::Handle<ButtonEventTrigger> m_HitButtonEventTrigger;
    engine::Handle<engine::Button> m_DeadButton;
    engine::Handle<engine::Button> m_ResetButton;
    MaterialSwitcherParameters m_HitParameters;
    MaterialSwitcherParameters m_DeadParameters;
    bool m_HoldDefaultButton = false;
    bool m_HoldHitButton = false;

    void Awake() override;
    void Update() override;

    void OnHoldDefaultButton();
    void OnHoldHitButton();
    void OnDeadButton();
    void OnResetButton();

    MaterialSwitcher* Switcher() const { return m_MaterialSwitcher.Get(); }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_DefaultButtonEventTrigger", m_DefaultButtonEventTrigger);
        v("m_HitButtonEventTrigger", m_HitButtonEventTrigger);
        v("m_DeadButton", m_DeadButton);
        v("m_ResetButton", m_ResetButton);
        v("m_HitParameters", m_HitParameters);
        v("m_DeadParameters", m_DeadParameters);
        v("m_HoldDefaultButton", m_HoldDefaultButton);
        v("m_HoldHitButton", m_HoldHitButton);
    }

private:
    engine::Handle<MaterialSwitcher> m_MaterialSwitcher;
    engine::Subscription m_DefaultDown, m_DefaultUp, m_HitDown, m_HitUp;
};

// Names the demo for content (with the switcher's and the pointer relay's types).
void RegisterMaterialSwitcherDemoTypes();

}  // namespace Corvane::Widgets::Demo
