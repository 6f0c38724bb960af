#pragma once
// A press-and-release button: onClick fires on a left click (or submit) while the button is
// active and interactable. Content binds onClick as m_OnClick: {"calls": [{"target": {"$ref": ...},
// "method": "Play"}]}; code adds listeners:
//
//   button->onClick().AddListener([] { StartLevel(); }, owner);
//
// SetOnClick replaces the whole event object (persistent calls and listeners); null gives an
// empty one.
#include <memory>

#include "engine/assets/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    using ButtonClickedEvent = PersistentEvent<>;

    Button() = default;
    Button(const Button& other)
        : Selectable(other), m_OnClick(std::make_unique<ButtonClickedEvent>(*other.m_OnClick)) {}

    ButtonClickedEvent& onClick() { return *m_OnClick; }
    void SetOnClick(std::unique_ptr<ButtonClickedEvent> event);
    // What a click does: the click event when active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void VisitFields(FieldVisitor& v);

private:
    std::unique_ptr<ButtonClickedEvent> m_OnClick = std::make_unique<ButtonClickedEvent>();
};

}  // namespace engine
