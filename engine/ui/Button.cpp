/*
 * Routes left clicks and submits through Press, which holds the active and interactable check for
 * both. m_OnClick must never be null, as Press and VisitFields dereference it, so SetOnClick swaps
 * null for an empty event.
 */
#include "engine/ui/Button.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

void Button::SetOnClick(std::unique_ptr<ButtonClickedEvent> event) {
    m_OnClick = event ? std::move(event) : std::make_unique<ButtonClickedEvent>();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    m_OnClick->Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Checked again because a listener run by Press may have switched the button off.
    if (!IsActive() || !IsInteractable()) return;
    // The pressed look flashes, then fades back to what the state is.
    DoStateTransition(SelectionState::Pressed, false);
    EvaluateAndTransitionToSelectionState();
}

void Button::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v("m_OnClick", *m_OnClick);
}

}  // namespace engine
