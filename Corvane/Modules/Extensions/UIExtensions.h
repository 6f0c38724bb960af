#pragma once
// UI control helpers: values set without telling listeners, dropdowns by option text, event
// trigger entries, graphics switched on and off under an object, and toggle groups.
#include <functional>
#include <string>

#include "engine/ui/EventData.h"
#include "engine/ui/EventTrigger.h"

namespace engine {
class Dropdown;
class GameObject;
class InputField;
class Slider;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Corvane {

class UIExtensions {
public:
    // The value set with no change listener told (the control's set-without-notify).
    static void SetValue(engine::Slider* slider, float value);
    static void SetValue(engine::Toggle* toggle, bool value);
    static void SetValue(engine::InputField* inputField, const std::string& value);
    static void SetValue(engine::Dropdown* dropdown, int value);

    // The text of the selected option ("" when the value is no option).
    static std::string StringValue(engine::Dropdown* dropdown);
    // Selects the first option with that text (listeners are told); nothing when none matches.
    static void SetStringValue(engine::Dropdown* dropdown, const std::string& text);

    // A new entry of that type whose callback hands the event on as pointer data (events that
    // carry no pointer data are not passed on).
    static void AddListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType,
                            std::function<void(engine::PointerEventData&)> listener);
    // Removes every entry of that type.
    static void RemoveAllListeners(engine::EventTrigger* trigger, engine::EventTriggerType eventType);

    // Every graphic on the object and its descendants, inactive ones included.
    static void SetAllGraphicsEnabled(engine::GameObject* object, bool enabled);
    static void EnableAllGraphics(engine::GameObject* object) { SetAllGraphicsEnabled(object, true); }
    static void DisableAllGraphics(engine::GameObject* object) { SetAllGraphicsEnabled(object, false); }

    // The first toggle of the group that is on; none raises std::runtime_error.
    static engine::Toggle* GetActiveElement(const engine::ToggleGroup* toggleGroup);
    // Over the active toggles on the group's object and its descendants, in order: the one at
    // index is switched on; with exclusive every other one that is on is switched off (listeners
    // are told). An index past the toggles raises std::out_of_range.
    static void SetActiveElement(engine::ToggleGroup* toggleGroup, int index, bool exclusive = true);
};

}  // namespace Corvane
