/*
 * Tracks enter and exit in m_On and uses that flag at release to decide whether Up fires.
 */
#include "Corvane/Widgets/UIComponents/ButtonEventTrigger.h"

namespace Corvane {

void ButtonEventTrigger::Clear() {
    Down.Clear();
    Up.Clear();
}

void ButtonEventTrigger::OnPointerEnter(engine::PointerEventData&) { m_On = true; }

void ButtonEventTrigger::OnPointerExit(engine::PointerEventData&) { m_On = false; }

void ButtonEventTrigger::OnPointerDown(engine::PointerEventData&) { Down.Invoke(); }

void ButtonEventTrigger::OnPointerUp(engine::PointerEventData&) {
    // Up goes first, so its subscribers run before those of Released.
    if (m_On) Up.Invoke();
    Released.Invoke();
}

}  // namespace Corvane
