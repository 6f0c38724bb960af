/*
 * These helpers work straight on the engine's controls and keep no state between calls. Two ways
 * of writing exist side by side: the SetValue overloads stay silent, which suits filling a screen
 * from stored data, while choosing a dropdown option by text or a toggle by index goes through the
 * notifying setters and so runs listeners. Pointers are used unchecked, so callers must pass live
 * objects.
 */
#include "Corvane/Modules/Extensions/UIExtensions.h"

#include <stdexcept>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Corvane {

void UIExtensions::SetValue(engine::Slider* slider, float value) { slider->SetValueWithoutNotify(value); }
void UIExtensions::SetValue(engine::Toggle* toggle, bool value) { toggle->SetIsOnWithoutNotify(value); }
void UIExtensions::SetValue(engine::InputField* inputField, const std::string& value) {
    inputField->SetTextWithoutNotify(value);
}
void UIExtensions::SetValue(engine::Dropdown* dropdown, int value) { dropdown->SetValueWithoutNotify(value); }

std::string UIExtensions::StringValue(engine::Dropdown* dropdown) {
    const auto& options = dropdown->options();
    const int value = dropdown->value();
    // With three options the values 0 to 2 pass; -1 or 3 gives the empty string instead of reading
    // outside the list.
    if (value < 0 || value >= static_cast<int>(options.size())) return {};
    return options[static_cast<std::size_t>(value)].m_Text;
}

void UIExtensions::SetStringValue(engine::Dropdown* dropdown, const std::string& text) {
    const auto& options = dropdown->options();
    for (std::size_t i = 0; i < options.size(); ++i) {
        // The match is exact, including case. When two options share a text, the later one can't
        // be reached this way.
        if (options[i].m_Text == text) {
            dropdown->SetValue(static_cast<int>(i));
            return;
        }
    }
}

void UIExtensions::AddListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType,
                               std::function<void(engine::PointerEventData&)> listener) {
    engine::EventTrigger::Entry entry(eventType);
    entry.callback->AddListener([listener = std::move(listener)](engine::BaseEventData& data) {
        // The cast gives null for event data of another kind, so the listener is skipped rather
        // than called with a bad reference.
        if (auto* pointer = dynamic_cast<engine::PointerEventData*>(&data)) listener(*pointer);
    });
    trigger->triggers().push_back(std::move(entry));
}

void UIExtensions::RemoveAllListeners(engine::EventTrigger* trigger, engine::EventTriggerType eventType) {
    auto& entries = trigger->triggers();
    // Walking backwards means an erase shifts only entries already checked. The test comes before
    // the decrement, so the unsigned index ends cleanly at 0 and an empty list is never entered.
    for (std::size_t i = entries.size(); i-- > 0;)
        if (entries[i].eventID == eventType) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
}

void UIExtensions::SetAllGraphicsEnabled(engine::GameObject* object, bool enabled) {
    // The former state is not kept: disabling and then enabling also switches on graphics that
    // were off before.
    for (engine::Graphic* g : object->GetComponentsInChildren<engine::Graphic>(true)) g->SetEnabled(enabled);
}

engine::Toggle* UIExtensions::GetActiveElement(const engine::ToggleGroup* toggleGroup) {
    // This reads the group's own list, while SetActiveElement indexes the hierarchy, so a position
    // in one need not match the other.
    for (engine::Toggle* t : toggleGroup->toggles())
        if (t->isOn()) return t;
    throw std::runtime_error("[UIExtensions] The toggle group has no toggle switched on");
}

void UIExtensions::SetActiveElement(engine::ToggleGroup* toggleGroup, int index, bool exclusive) {
    const std::vector<engine::Toggle*> toggles = toggleGroup->GetComponentsInChildren<engine::Toggle>();
    if (index < 0 || index >= static_cast<int>(toggles.size()))
        throw std::out_of_range("[UIExtensions] Toggle index " + std::to_string(index) + " out of range (" +
                                std::to_string(toggles.size()) + " toggles)");
    engine::Toggle* chosen = toggles[static_cast<std::size_t>(index)];
    // The chosen toggle goes on before the others go off, so the change does not pass through a
    // moment with none on. One that is already on is left alone and its listeners stay quiet.
    if (!chosen->isOn()) chosen->SetIsOn(true);
    if (!exclusive) return;
    for (engine::Toggle* t : toggles)
        if (t != chosen && t->isOn()) t->SetIsOn(false);
}

}  // namespace Corvane
