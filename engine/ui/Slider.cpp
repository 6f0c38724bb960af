/*
 * Keeps a number inside a range and shows it by moving anchors or a fill amount, with drags
 * feeding back into the number. Pointer events go through UpdateDrag to a 0..1 fraction, then
 * SetNormalizedValue and SetValue into Set, which clamps, stores, redraws and notifies. The range
 * and whole-number setters also pass through Set, so a value pushed to a new limit is reported
 * like any other change. m_offset links a press on the handle to the drags that follow it.
 */
#include "engine/ui/Slider.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// The argument only selects the overload by enum type. The table is static, so the returned span
// stays valid after the call.
std::span<const EnumName> EnumNames(Slider::Direction) {
    using D = Slider::Direction;
    static constexpr EnumName names[] = {{"LeftToRight", D::LeftToRight},
                                         {"RightToLeft", D::RightToLeft},
                                         {"BottomToTop", D::BottomToTop},
                                         {"TopToBottom", D::TopToBottom}};
    return names;
}

// The event is owned through a unique_ptr, so the copy gets its own duplicate and later changes to
// one slider's listeners don't reach the other. m_offset is left at its default because it belongs
// to a press in progress.
Slider::Slider(const Slider& other)
    : Selectable(other),
      m_FillRect(other.m_FillRect),
      m_HandleRect(other.m_HandleRect),
      m_Direction(other.m_Direction),
      m_MinValue(other.m_MinValue),
      m_MaxValue(other.m_MaxValue),
      m_WholeNumbers(other.m_WholeNumbers),
      m_Value(other.m_Value),
      m_OnValueChanged(std::make_unique<SliderEvent>(*other.m_OnValueChanged)) {}

float Slider::ClampValue(float v) const {
    float lo = m_MinValue, hi = m_MaxValue;
    // Accepts a range given backwards: with min 10 and max 0, the value 12 still clamps to 10.
    if (lo > hi) std::swap(lo, hi);
    float out = Mathf::Clamp(v, lo, hi);
    if (m_WholeNumbers) out = Mathf::Round(out);
    return out;
}

// Clamps on reading too, since m_Value is a public field that content can fill with something
// outside the range before OnEnable runs.
float Slider::value() const { return ClampValue(m_Value); }

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, and this avoids dividing by its zero length.
    if (Mathf::Approximately(m_MinValue, m_MaxValue)) return 0.0f;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(m_MinValue, m_MaxValue, v)); }

void Slider::Set(float v, bool sendCallback) {
    const float next = ClampValue(v);
    if (next == m_Value) return;
    m_Value = next;
    // The visuals are updated before listeners run, so a callback sees the slider already in its
    // new state.
    UpdateVisuals();
    if (sendCallback) m_OnValueChanged->Invoke(next);
}

void Slider::SetMinValue(float v) {
    if (v == m_MinValue) return;
    m_MinValue = v;
    Set(m_Value, true);
    // Set returns early when the value survives the new range, yet the fraction may still move:
    // with value 5 and max 10, raising min from 0 to 5 takes it from 0.5 to 0.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == m_MaxValue) return;
    m_MaxValue = v;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (on == m_WholeNumbers) return;
    m_WholeNumbers = on;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    if (d == m_Direction) return;
    m_Direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    m_FillRect = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    m_HandleRect = r;
    UpdateVisuals();
}

void Slider::SetOnValueChanged(std::unique_ptr<SliderEvent> event) {
    // Null is replaced with an empty event, because Set, VisitFields and the copy constructor
    // dereference the pointer unchecked.
    m_OnValueChanged = event ? std::move(event) : std::make_unique<SliderEvent>();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = m_FillRect.Get()) {
        Image* image = fill->gameObject()->GetComponent<Image>();
        // A filled image shows the fraction by itself, so its anchors are left alone.
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            // Only the slider's axis is changed; the other keeps 0..1 and stretches across the
            // parent. At n = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
            Vector2 lo = Vector2::zero, hi = Vector2::one;
            if (reverse())
                lo[a] = 1.0f - n;
            else
                hi[a] = n;
            fill->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        Vector2 lo = Vector2::zero, hi = Vector2::one;
        // Equal anchors on the axis pin the handle to a point instead of stretching it.
        lo[a] = hi[a] = reverse() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(PointerEventData& eventData) {
    RectTransform* clickRect = nullptr;
    // The track is the handle's parent, since the handle's anchors are fractions of that rect; the
    // fill's parent serves when there is no usable handle.
    if (RectTransform* h = m_HandleRect.Get()) clickRect = dynamic_cast<RectTransform*>(h->parent());
    if (!clickRect)
        if (RectTransform* f = m_FillRect.Get()) clickRect = dynamic_cast<RectTransform*>(f->parent());
    if (!clickRect) return;
    const int a = axis();
    const float size = clickRect->rect().size()[a];
    if (size <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    // Measures from the rect's own corner instead of its pivot, so dividing by the size gives a
    // fraction. On a 200 wide track, 50 in gives 0.25, or 0.75 when reversed.
    local -= clickRect->rect().position();
    const float v = Mathf::Clamp01((local - m_offset)[a] / size);
    SetNormalizedValue(reverse() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Cleared on every accepted press so the grab point of an earlier one can't shift this drag.
    m_offset = Vector2::zero;
    RectTransform* handle = m_HandleRect.Get();
    // A press on the handle only records where it was grabbed. UpdateDrag subtracts that point, so
    // the handle doesn't jump to centre itself under the pointer.
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, eventData.enterEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                     eventData.pressEventCamera(), local))
            m_offset = local;
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) UpdateDrag(eventData);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a loaded value into range without firing the event.
    m_Value = ClampValue(m_Value);
    UpdateVisuals();
}

void Slider::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v("m_FillRect", m_FillRect);
    v("m_HandleRect", m_HandleRect);
    v("m_Direction", m_Direction);
    v("m_MinValue", m_MinValue);
    v("m_MaxValue", m_MaxValue);
    v("m_WholeNumbers", m_WholeNumbers);
    v("m_Value", m_Value);
    v("m_OnValueChanged", *m_OnValueChanged);
}

}  // namespace engine
