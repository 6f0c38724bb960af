/*
 * Keeps a list of raw toggle pointers that toggles enter and leave by themselves, and enforces the
 * choice among them by calling their setters. Those setters call back into the group through
 * Toggle::Set, so the methods here must cope with nested calls and with event handlers that change
 * the list.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(m_toggles.begin(), m_toggles.end(), toggle) == m_toggles.end()) m_toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    auto it = std::find(m_toggles.begin(), m_toggles.end(), toggle);
    if (it != m_toggles.end()) m_toggles.erase(it);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Handles are copied because a change event may unregister or destroy toggles during the loop;
    // a destroyed one then reads as null and is skipped.
    const std::vector<Handle<Toggle>> others(m_toggles.begin(), m_toggles.end());
    for (const Handle<Toggle>& h : others) {
        Toggle* t = h.Get();
        if (!t || t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const Toggle* t : m_toggles)
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : m_toggles)
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : m_toggles)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allow = m_AllowSwitchOff;
    // Lifted for the loop, or Toggle::Set would turn the last toggle straight back on.
    m_AllowSwitchOff = true;
    const std::vector<Handle<Toggle>> all(m_toggles.begin(), m_toggles.end());
    for (const Handle<Toggle>& h : all) {
        Toggle* t = h.Get();
        if (!t) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    m_AllowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    if (!m_AllowSwitchOff && !AnyTogglesOn() && !m_toggles.empty()) {
        m_toggles.front()->SetIsOn(true);
        NotifyToggleOn(m_toggles.front());
    }
    // Registration order decides: with the second and third toggles on, the second stays on and
    // the third is switched off with its event.
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(GetFirstActiveToggle());
}

void ToggleGroup::OnDestroy() {
    // Toggles that outlive the group must not try to unregister from it later.
    for (Toggle* t : m_toggles) t->m_registeredIn = nullptr;
    m_toggles.clear();
}

void ToggleGroup::VisitFields(FieldVisitor& v) { v("m_AllowSwitchOff", m_AllowSwitchOff); }

}  // namespace engine
