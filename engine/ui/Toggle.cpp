/*
 * Holds an on/off value and keeps it in step with a group's list of toggles and the alpha of a
 * graphic. Clicks, submits and the value setters end in Set, which lets the group settle conflicts
 * before the graphic fades and the event fires. JoinGroup enters the group's list on enable and on
 * a group change; disabling or destroying leaves it.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

std::span<const EnumName> EnumNames(Toggle::ToggleTransition) {
    using T = Toggle::ToggleTransition;
    static constexpr EnumName names[] = {{"None", T::None}, {"Fade", T::Fade}};
    return names;
}

// The copy gets its own event object but not m_registeredIn, because the group's list holds only
// the original; the copy joins in its own OnEnable.
Toggle::Toggle(const Toggle& other)
    : Selectable(other),
      m_ToggleTransition(other.m_ToggleTransition),
      m_Graphic(other.m_Graphic),
      m_Group(other.m_Group),
      m_IsOn(other.m_IsOn),
      m_OnValueChanged(std::make_unique<ToggleEvent>(*other.m_OnValueChanged)) {}

Toggle::~Toggle() {
    if (ToggleGroup* g = m_registeredIn.Get()) g->UnregisterToggle(this);
}

// Null becomes an empty event, since Set, copying and VisitFields dereference the pointer without
// a test.
void Toggle::SetOnValueChanged(std::unique_ptr<ToggleEvent> event) {
    m_OnValueChanged = event ? std::move(event) : std::make_unique<ToggleEvent>();
}

void Toggle::SetGroup(ToggleGroup* group) {
    m_Group = group;
    JoinGroup(group, true);
    PlayEffect(true);
}

void Toggle::SetGraphic(Graphic* g) {
    m_Graphic = g;
    PlayEffect(true);
}

// m_Group is the group asked for and m_registeredIn the one whose list holds this toggle; they
// differ while the toggle is inactive.
void Toggle::JoinGroup(ToggleGroup* group, bool setMemberValue) {
    if (ToggleGroup* old = m_registeredIn.Get()) old->UnregisterToggle(this);
    m_registeredIn = nullptr;
    if (setMemberValue) m_Group = group;
    if (group && IsActive()) {
        group->RegisterToggle(this);
        m_registeredIn = group;
    }
    if (group && m_IsOn && IsActive()) group->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (m_IsOn == value) return;
    const bool before = m_IsOn;
    // Stored before the group is told: when B goes on while A is on, the group switches A off, and
    // A may stay off because B already counts as on. A's event fires before B's.
    m_IsOn = value;
    ToggleGroup* group = m_registeredIn.Get();
    if (group && group->isActiveAndEnabled() && IsActive()) {
        if (m_IsOn || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
            m_IsOn = true;
            group->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(m_ToggleTransition == ToggleTransition::None);
    // A group that keeps its last toggle on may have undone the change: then nothing happened.
    if (sendCallback && m_IsOn != before) m_OnValueChanged->Invoke(m_IsOn);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = m_Graphic.Get();
    if (!g) return;
    g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(m_Group.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_registeredIn.Get()) g->UnregisterToggle(this);
    m_registeredIn = nullptr;
    Selectable::OnDisable();
}

void Toggle::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v("m_ToggleTransition", m_ToggleTransition);
    v("m_Graphic", m_Graphic);
    v("m_Group", m_Group);
    v("m_IsOn", m_IsOn);
    v("m_OnValueChanged", *m_OnValueChanged);
}

}  // namespace engine
