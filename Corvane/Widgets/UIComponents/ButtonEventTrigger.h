#pragma once
// Turns the pointer notifications on its object into three plain events: Down when pressed,
// Up when released while still over the object, Released on every release (also after the
// finger slid off). The authored entries of the base for enter, exit, down and up do not run.
#include "engine/core/Event.h"
#include "engine/ui/EventTrigger.h"

namespace Corvane {

class ButtonEventTrigger : public engine::EventTrigger {
public:
    engine::Event<> Down;
    engine::Event<> Up;
    engine::Event<> Released;

    // Drops every subscriber of Down and Up; those of Released stay.
    void Clear();
    bool IsPointerOver() const { return m_On; }

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    bool m_On = false;
};

}  // namespace Corvane
