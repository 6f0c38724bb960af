/*
 * Turns pointer presses and drags into a value from 0 to 1 and shows it by rewriting the handle's
 * anchors. OnPointerDown records where the handle is held and UpdateDrag subtracts that offset, so
 * a press has to come before the drags. SetValue and the drags both go through Set, which stores
 * the value, moves the handle and then notifies. The raw value is what is stored; rounding to
 * steps happens on each read.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// The event is copied into a new object because each scrollbar owns its own. The grab offset is
// left out, since the next press sets it.
Scrollbar::Scrollbar(const Scrollbar& other)
    : Selectable(other),
      m_HandleRect(other.m_HandleRect),
      m_Direction(other.m_Direction),
      m_Value(other.m_Value),
      m_Size(other.m_Size),
      m_NumberOfSteps(other.m_NumberOfSteps),
      m_OnValueChanged(std::make_unique<ScrollEvent>(*other.m_OnValueChanged)) {}

// n steps give n - 1 equal intervals, so both ends stay reachable: with 5 steps, 0.3 becomes
// round(1.2) / 4 = 0.25. Counts of 0 and 1 mean no stepping, which also keeps the divisor above
// zero.
float Scrollbar::Stepped(float v) const {
    v = Mathf::Clamp01(v);
    if (m_NumberOfSteps > 1)
        v = Mathf::Round(v * static_cast<float>(m_NumberOfSteps - 1)) / static_cast<float>(m_NumberOfSteps - 1);
    return v;
}

float Scrollbar::value() const { return Stepped(m_Value); }

// Compares stepped readings, not raw ones: with 5 steps, going from 0.3 to 0.35 changes m_Value,
// but both read 0.25 and no event fires.
void Scrollbar::Set(float v, bool sendCallback) {
    const float before = value();
    m_Value = Mathf::Clamp01(v);
    const float after = value();
    UpdateVisuals();
    if (sendCallback && after != before) m_OnValueChanged->Invoke(after);
}

void Scrollbar::SetSize(float v) {
    v = Mathf::Clamp01(v);
    if (v == m_Size) return;
    m_Size = v;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
    if (n == m_NumberOfSteps) return;
    m_NumberOfSteps = n;
    Set(m_Value, true);
}

void Scrollbar::SetDirection(Direction d) {
    m_Direction = d;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* r) {
    m_HandleRect = r;
    UpdateVisuals();
}

// Null is replaced by an empty event, because Set, VisitFields and the copy constructor
// dereference the pointer unchecked.
void Scrollbar::SetOnValueChanged(std::unique_ptr<ScrollEvent> event) {
    m_OnValueChanged = event ? std::move(event) : std::make_unique<ScrollEvent>();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = m_HandleRect.Get();
    if (!handle) return;
    const int a = axis();
    float steps = m_Size;
    // The handle covers at least one step: 4 steps with size 0.1 give it 0.25 of the track.
    if (m_NumberOfSteps > 1) steps = Mathf::Max(m_Size, 1.0f / static_cast<float>(m_NumberOfSteps));
    // The handle travels only over the part it doesn't cover. Size 0.2 and value 0.5 give 0.4, so
    // the anchors run from 0.4 to 0.6.
    const float movement = Mathf::Clamp01(value()) * (1.0f - steps);
    Vector2 lo = Vector2::zero, hi = Vector2::one;
    if (reverse()) {
        lo[a] = 1.0f - movement - steps;
        hi[a] = 1.0f - movement;
    } else {
        lo[a] = movement;
        hi[a] = movement + steps;
    }
    handle->SetAnchors(lo, hi);
}

void Scrollbar::UpdateDrag(PointerEventData& eventData) {
    RectTransform* handle = m_HandleRect.Get();
    auto* track = handle ? dynamic_cast<RectTransform*>(handle->parent()) : nullptr;
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    const int a = axis();
    // Lower corner the handle should have, measured from the track's lower corner, with the
    // grabbed point kept under the pointer.
    const Vector2 handleCorner = local - m_offset - track->rect().position();
    const Vector2 handleSize = handle->rect().size();
    const float room = track->rect().size()[a] - handleSize[a];
    // A handle that fills the track has nowhere to go, and dividing by room would fail. Otherwise,
    // a track of 200, a handle of 40 and a corner at 80 give 80 / 160 = 0.5.
    if (room <= 0.0f) return;
    const float v = handleCorner[a] / room;
    SetValue(reverse() ? 1.0f - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    RectTransform* handle = m_HandleRect.Get();
    if (!handle) return;
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, eventData.enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                 eventData.pressEventCamera(), local)) {
        // Grabbed at that point of the handle: keep it under the pointer.
        m_offset = local - handle->rect().position();
    } else {
        // A press on the track centres the handle there.
        m_offset = handle->rect().size() * 0.5f;
        // Only a press outside the handle moves the value at once; grabbing the handle leaves it
        // unchanged until a drag.
        UpdateDrag(eventData);
    }
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v("m_HandleRect", m_HandleRect);
    v("m_Direction", m_Direction);
    v("m_Value", m_Value);
    v("m_Size", m_Size);
    v("m_NumberOfSteps", m_NumberOfSteps);
    v("m_OnValueChanged", *m_OnValueChanged);
}

}  // namespace engine
