/*
 * Derives one visual state from the interactable flags and three remembered facts: pointer inside,
 * pointer down and selected. Event handlers update a fact and then call
 * EvaluateAndTransitionToSelectionState, which picks the state and passes it to DoStateTransition
 * to tint the target graphic or swap its sprite. Selection itself belongs to the current
 * EventSystem; OnSelect and OnDeselect only mirror it here. Disabling the widget clears the three
 * facts, and enabling it reads the canvas groups and the selection again.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

std::span<const EnumName> EnumNames(Selectable::Transition) {
    using T = Selectable::Transition;
    // Static storage is required, because the returned span only points at the table.
    static constexpr EnumName names[] = {
        {"None", T::None}, {"ColorTint", T::ColorTint}, {"SpriteSwap", T::SpriteSwap}, {"Animation", T::Animation}};
    return names;
}
std::span<const EnumName> EnumNames(Navigation::Mode) {
    using M = Navigation::Mode;
    static constexpr EnumName names[] = {{"None", M::None},
                                         {"Horizontal", M::Horizontal},
                                         {"Vertical", M::Vertical},
                                         {"Automatic", M::Automatic},
                                         {"Explicit", M::Explicit}};
    return names;
}

void ColorBlock::VisitFields(FieldVisitor& v) {
    v("m_NormalColor", m_NormalColor);
    v("m_HighlightedColor", m_HighlightedColor);
    v("m_PressedColor", m_PressedColor);
    v("m_SelectedColor", m_SelectedColor);
    v("m_DisabledColor", m_DisabledColor);
    v("m_ColorMultiplier", m_ColorMultiplier);
    v("m_FadeDuration", m_FadeDuration);
}

void SpriteState::VisitFields(FieldVisitor& v) {
    v("m_HighlightedSprite", m_HighlightedSprite);
    v("m_PressedSprite", m_PressedSprite);
    v("m_SelectedSprite", m_SelectedSprite);
    v("m_DisabledSprite", m_DisabledSprite);
}

void Navigation::VisitFields(FieldVisitor& v) { v("m_Mode", m_Mode); }

// Disabling the selected widget also gives up the event system's selection. The flag is changed
// first, so a state evaluated during that call already comes out as Disabled.
void Selectable::SetInteractable(bool value) {
    if (m_Interactable == value) return;
    m_Interactable = value;
    if (!m_Interactable && EventSystem::current() &&
        EventSystem::current()->currentSelectedGameObject() == gameObject())
        EventSystem::current()->SetSelectedGameObject(nullptr);
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return m_Interactable && m_groupsAllowInteraction; }

void Selectable::SetTransition(Transition t) {
    m_Transition = t;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_Colors = colors;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetSpriteState(const SpriteState& state) {
    m_SpriteState = state;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    m_TargetGraphic = g;
    EvaluateAndTransitionToSelectionState();
}

// Null when there is no target graphic or it is another kind of Graphic, so a sprite swap then
// does nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(m_TargetGraphic.Get()); }

// The order of the tests is the priority. A selected widget under the pointer shows Selected, not
// Highlighted, and a widget that isn't interactable shows Disabled even while held down.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // A selection change already in progress must not start another one from inside its own
    // callbacks.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!IsActive()) return;
    Color tint = m_Colors.m_NormalColor;
    // Stays null for Normal and for states with no sprite assigned, which removes the override
    // left by the previous state.
    Sprite* sprite = nullptr;
    switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted:
            tint = m_Colors.m_HighlightedColor;
            sprite = m_SpriteState.m_HighlightedSprite.Get();
            break;
        case SelectionState::Pressed:
            tint = m_Colors.m_PressedColor;
            sprite = m_SpriteState.m_PressedSprite.Get();
            break;
        case SelectionState::Selected:
            tint = m_Colors.m_SelectedColor;
            sprite = m_SpriteState.m_SelectedSprite.Get();
            break;
        case SelectionState::Disabled:
            tint = m_Colors.m_DisabledColor;
            sprite = m_SpriteState.m_DisabledSprite.Get();
            break;
    }
    // None and Animation match neither branch and leave the graphic alone.
    if (m_Transition == Transition::ColorTint) {
        if (Graphic* g = m_TargetGraphic.Get())
            g->CrossFadeColor(tint * m_Colors.m_ColorMultiplier, instant ? 0.0f : m_Colors.m_FadeDuration, true, true);
    } else if (m_Transition == Transition::SpriteSwap) {
        if (Image* img = image()) img->SetOverrideSprite(sprite);
    }
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), false);
}

// Writes to the graphic directly, because DoStateTransition does nothing on an inactive widget.
// The tint goes back to plain white, not to the normal colour, and without a fade.
void Selectable::InstantClearState() {
    m_pointerInside = false;
    m_pointerDown = false;
    m_hasSelection = false;
    if (m_Transition == Transition::ColorTint) {
        if (Graphic* g = m_TargetGraphic.Get()) g->CrossFadeColor(Color::white, 0.0f, true, true);
    } else if (m_Transition == Transition::SpriteSwap) {
        if (Image* img = image()) img->SetOverrideSprite(nullptr);
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Selecting comes before m_pointerDown is set; the evaluation at the end then settles on
    // Pressed, which outranks Selected.
    if (IsInteractable() && m_Navigation.m_Mode != Navigation::Mode::None && EventSystem::current())
        EventSystem::current()->SetSelectedGameObject(gameObject(), &eventData);
    // Recorded even when the widget isn't interactable. It shows Disabled for now, and Pressed if
    // it becomes interactable while still held.
    m_pointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Releasing another button must not end a press made with the left one.
    if (eventData.button != PointerEventData::InputButton::Left) return;
    m_pointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    m_hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    m_hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
    // A graphic that was already assigned is kept; otherwise the one on the same object is used,
    // if there is one.
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // The groups come first, because the state chosen below depends on whether they allow
    // interaction.
    OnCanvasGroupChanged();
    // OnDisable cleared m_hasSelection, so it is restored here if the event system still has this
    // object selected.
    if (EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == gameObject())
        m_hasSelection = true;
    // Instant, so the widget appears in its proper state instead of fading into it.
    if (IsActive()) DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() { InstantClearState(); }

void Selectable::OnCanvasGroupChanged() {
    const bool allow = gameObject() ? CanvasGroup::InteractableFor(*gameObject()) : true;
    // With no change in the result, returning here avoids starting the same transition again.
    if (allow == m_groupsAllowInteraction) return;
    m_groupsAllowInteraction = allow;
    EvaluateAndTransitionToSelectionState();
}

// Only the configured fields are visited; the pointer, selection and group flags are runtime state
// that OnEnable and the events rebuild.
void Selectable::VisitFields(FieldVisitor& v) {
    v("m_Navigation", m_Navigation);
    v("m_Transition", m_Transition);
    v("m_Colors", m_Colors);
    v("m_SpriteState", m_SpriteState);
    v("m_TargetGraphic", m_TargetGraphic);
    v("m_Interactable", m_Interactable);
}

}  // namespace engine
