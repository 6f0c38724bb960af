/*
 * Moves a content rectangle behind a view by dragging, wheel, scrollbars or code. The pointer
 * handlers set the content's position at once, while LateUpdate adds what needs time: the elastic
 * pull back, the coasting after a drag, and the report of changes to scrollbars and listeners. The
 * limits rest on m_viewBounds and m_contentBounds, both in the view's local space; UpdateBounds
 * must have run since the last move before CalculateOffset is asked. Scrollbars feed back through
 * listeners that LinkScrollbars attaches.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

std::span<const EnumName> EnumNames(ScrollRect::MovementType) {
    using M = ScrollRect::MovementType;
    // Static, because the returned span points into this array after the function has ended.
    static constexpr EnumName names[] = {
        {"Unrestricted", M::Unrestricted}, {"Elastic", M::Elastic}, {"Clamped", M::Clamped}};
    return names;
}

namespace {
// Compares x and y exactly and ignores z, which plays no part in scrolling.
bool SameBounds(const Bounds& a, const Bounds& b) {
    return a.center.x == b.center.x && a.center.y == b.center.y && a.extents.x == b.extents.x &&
           a.extents.y == b.extents.y;
}
}  // namespace

// Copies the settings but not the running state: velocity, drag, last frame's values and scrollbar
// links start fresh, and the copy attaches its own listeners. The event is duplicated, so the two
// objects do not share one.
ScrollRect::ScrollRect(const ScrollRect& other)
    : UIBehaviour(other),
      m_Content(other.m_Content),
      m_Horizontal(other.m_Horizontal),
      m_Vertical(other.m_Vertical),
      m_MovementType(other.m_MovementType),
      m_Elasticity(other.m_Elasticity),
      m_Inertia(other.m_Inertia),
      m_DecelerationRate(other.m_DecelerationRate),
      m_ScrollSensitivity(other.m_ScrollSensitivity),
      m_Viewport(other.m_Viewport),
      m_HorizontalScrollbar(other.m_HorizontalScrollbar),
      m_VerticalScrollbar(other.m_VerticalScrollbar),
      m_OnValueChanged(std::make_unique<ScrollRectEvent>(*other.m_OnValueChanged)) {}

void ScrollRect::SetOnValueChanged(std::unique_ptr<ScrollRectEvent> event) {
    // A null becomes an empty event, because LateUpdate, VisitFields and the copy constructor
    // dereference m_OnValueChanged without a check.
    m_OnValueChanged = event ? std::move(event) : std::make_unique<ScrollRectEvent>();
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = m_Viewport.Get()) return v;
    return rectTransform();
}

Bounds ScrollRect::GetContentBounds() const {
    RectTransform* content = m_Content.Get();
    RectTransform* view = viewRect();
    if (!content || !view) return Bounds();
    const auto corners = content->GetWorldCorners();
    const Matrix4x4& toView = view->worldToLocalMatrix();
    // Going through world space lets content and view differ in scale, rotation or parent; the
    // result is the upright box around the content as the view sees it.
    Vector3 lo = toView.MultiplyPoint3x4(corners[0]), hi = lo;
    for (const Vector3& c : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(c);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

// Measures view and content again. To be called after anything that may have moved or resized
// either of them.
void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    const Rect r = view->rect();
    m_viewBounds = Bounds(Vector3(r.center().x, r.center().y, 0.0f), Vector3(r.width, r.height, 0.0f));
    m_contentBounds = GetContentBounds();
    RectTransform* content = m_Content.Get();
    if (!content) return;
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vector3 size = m_contentBounds.size(), center = m_contentBounds.center;
    const Vector2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        // With a view from -50 to 50 and content from -10 to 50 with pivot 1, the excess is 40;
        // the centre moves from 20 to 0 and the size becomes 100, so the content counts as in
        // place. Without this, small content would always seem to leave a gap and be pulled to an
        // edge.
        const float excess = m_viewBounds.size()[a] - size[a];
        if (excess > 0.0f) {
            center[a] -= excess * (pivot[a] - 0.5f);
            size[a] = m_viewBounds.size()[a];
        }
    }
    m_contentBounds.center = center;
    m_contentBounds.SetSize(size);
}

// Tells how far the content, once moved by delta, must move further so that no gap shows at the
// view's edges; zero means it is within limits. With a view from 0 to 100, content from 0 to 300
// and a delta of 20, the left edge would stand at 20 and the offset is -20. An axis that does not
// scroll gives 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_MovementType == MovementType::Unrestricted) return offset;
    Vector2 min(m_contentBounds.min().x, m_contentBounds.min().y),
        max(m_contentBounds.max().x, m_contentBounds.max().y);
    const Vector3 vmin = m_viewBounds.min(), vmax = m_viewBounds.max();
    if (m_Horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > vmin.x)
            offset.x = vmin.x - min.x;
        else if (max.x < vmax.x)
            offset.x = vmax.x - max.x;
    }
    if (m_Vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < vmax.y)
            offset.y = vmax.y - max.y;
        else if (min.y > vmin.y)
            offset.y = vmin.y - min.y;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result grows ever more slowly and stays below viewSize: in a view of 100, a pull of 100
    // gives 100 * (1 - 1 / 1.55), about 35.5. The sign follows the pull.
    return (1.0f - 1.0f / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

// The common way to move the content for drag, wheel and LateUpdate. It holds the axes that do not
// scroll and measures the bounds again only after a real move.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    const Vector2 now = content->anchoredPosition();
    if (!m_Horizontal) position.x = now.x;
    if (!m_Vertical) position.y = now.y;
    if (position.x != now.x || position.y != now.y) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing stops content that is still coasting, even if no drag follows.
    m_velocity = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !m_Content) return;
    UpdateBounds();
    // Stays zero if the pointer's ray misses the view's plane, as the call then leaves its output
    // alone.
    m_pointerStartLocalCursor = Vector2::zero;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position,
                                                             eventData.pressEventCamera(), m_pointerStartLocalCursor);
    m_contentStartPosition = m_Content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || eventData.button != PointerEventData::InputButton::Left || !IsActive() || !m_Content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    UpdateBounds();
    // Worked out from the start of the drag rather than summed up from steps, so after pulling
    // past a limit the content meets the pointer again at the same place.
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocalCursor);
    // The bounds belong to the current position, so the delta is taken from there and not from the
    // start of the drag.
    const Vector2 offset = CalculateOffset(position - m_Content->anchoredPosition());
    position += offset;
    if (m_MovementType == MovementType::Elastic) {
        // Adding offset has put the content at the limit; this gives back a damped part of the
        // pull. With an offset of -100 in a view of 100, the content ends about 35.5 past the
        // edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept on purpose: LateUpdate uses it to let the content coast.
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !m_Content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheel up shows what is above: the content moves down.
    delta.y *= -1.0f;
    if (m_Vertical && !m_Horizontal) {
        // With a single scrolling axis, the stronger wheel direction drives it, so a sideways
        // wheel also scrolls a vertical list.
        if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical) {
        if (Mathf::Abs(delta.y) > Mathf::Abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = m_Content->anchoredPosition() + delta * m_ScrollSensitivity;
    // Only Clamped is limited here. Elastic content may overshoot, and LateUpdate brings it back.
    if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - m_Content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
    m_scrolling = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    // Repeated each frame to catch scrollbar fields that were changed without the setters; it does
    // nothing while the links are current.
    LinkScrollbars();
    UpdateBounds();
    World* w = gameObject()->world();
    // Unscaled time keeps scrolling alive when game time is slowed or stopped. Without a world dt
    // is 0, which skips all motion below.
    const float dt = w ? w->time().unscaledDeltaTime : 0.0f;
    const Vector2 offset = CalculateOffset(Vector2::zero);
    if (!m_dragging && (offset.x != 0.0f || offset.y != 0.0f || m_velocity.x != 0.0f || m_velocity.y != 0.0f) &&
        dt > 0.0f) {
        Vector2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // Outside the limits the pull back replaces coasting on that axis; the velocity
            // carries over as its starting speed.
            if (m_MovementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = m_velocity[a];
                float smoothTime = m_Elasticity;
                // Three times the smoothing time after a wheel step, so the spring does not fight
                // the wheel.
                if (m_scrolling) smoothTime *= 3.0f;
                position[a] =
                    Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, smoothTime, Mathf::Infinity, dt);
                // Speeds below one unit per second become zero, here and for coasting, so that
                // motion comes to an end.
                if (Mathf::Abs(speed) < 1.0f) speed = 0.0f;
                m_velocity[a] = speed;
            } else if (m_Inertia) {
                // The power of dt makes the decay independent of the frame rate: at a rate of 0.1,
                // a speed of 1000 is down to about 100 after one second, however many frames that
                // took.
                m_velocity[a] *= Mathf::Pow(m_DecelerationRate, dt);
                if (Mathf::Abs(m_velocity[a]) < 1.0f) m_velocity[a] = 0.0f;
                position[a] += m_velocity[a] * dt;
            } else {
                m_velocity[a] = 0.0f;
            }
        }
        if (m_MovementType == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_Inertia && dt > 0.0f) {
        // Needs m_prevPosition from the last frame, so it must come before the update below. The
        // blend smooths uneven pointer input: at dt = 0.02 the new speed counts for 20%.
        const Vector2 newVelocity = (content->anchoredPosition() - m_prevPosition) / dt;
        m_velocity = Vector2::Lerp(m_velocity, newVelocity, dt * 10.0f);
    }
    const Vector2 now = content->anchoredPosition();
    if (!m_hasPrev || !SameBounds(m_viewBounds, m_prevViewBounds) ||
        !SameBounds(m_contentBounds, m_prevContentBounds) || now.x != m_prevPosition.x || now.y != m_prevPosition.y) {
        UpdateScrollbars(offset);
        // The first pass only records the state and sets the scrollbars, with no event. As now was
        // read before the call, content moved by a listener is noticed as a change in the next
        // frame.
        if (m_hasPrev) m_OnValueChanged->Invoke(normalizedPosition());
        m_prevPosition = now;
        m_prevViewBounds = m_viewBounds;
        m_prevContentBounds = m_contentBounds;
        m_hasPrev = true;
    }
    m_scrolling = false;
}

// 0 shows the left end and 1 the right. A content of 300 starting 50 left of a view of 100 gives
// 50 / 200 = 0.25. The value is not clamped, so overstretched content can go outside 0 to 1.
float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    const float cs = m_contentBounds.size().x, vs = m_viewBounds.size().x;
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (cs <= vs + 1e-4f) return m_viewBounds.min().x > m_contentBounds.min().x ? 1.0f : 0.0f;
    return (m_viewBounds.min().x - m_contentBounds.min().x) / (cs - vs);
}

// As for the horizontal axis, with 0 at the bottom and 1 at the top.
float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float cs = m_contentBounds.size().y, vs = m_viewBounds.size().y;
    if (cs <= vs + 1e-4f) return m_viewBounds.min().y > m_contentBounds.min().y ? 1.0f : 0.0f;
    return (m_viewBounds.min().y - m_contentBounds.min().y) / (cs - vs);
}

Vector2 ScrollRect::normalizedPosition() {
    return Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    UpdateBounds();
    const float hidden = m_contentBounds.size()[axis] - m_viewBounds.size()[axis];
    // Where the content's lower edge must lie. With a view starting at 0, 200 hidden and a value
    // of 0.25 this is -50; the target is the current position plus the distance to there.
    const float contentMin = m_viewBounds.min()[axis] - value * hidden;
    // Content moves in its parent's space; the bounds are in the view's, usually the same scale.
    const float target = content->localPosition()[axis] + contentMin - m_contentBounds.min()[axis];
    Vector3 local = content->localPosition();
    if (Mathf::Abs(local[axis] - target) > 0.01f) {
        local[axis] = target;
        content->SetLocalPosition(local);
        // Otherwise earlier coasting would carry the content away from the position just set.
        m_velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* h = m_HorizontalScrollbar.Get()) {
        const float cs = m_contentBounds.size().x;
        // The handle shows the visible share, 100 of 400 giving 0.25, and shrinks with
        // overstretch: an offset of 20 leaves 0.2. Empty content fills the bar.
        h->SetSize(cs > 0.0f ? Mathf::Clamp01((m_viewBounds.size().x - Mathf::Abs(offset.x)) / cs) : 1.0f);
        // Set without notifying, since the listener from LinkScrollbars would answer by moving the
        // content again.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = m_VerticalScrollbar.Get()) {
        const float cs = m_contentBounds.size().y;
        v->SetSize(cs > 0.0f ? Mathf::Clamp01((m_viewBounds.size().y - Mathf::Abs(offset.y)) / cs) : 1.0f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

// m_linkedH and m_linkedV remember which scrollbars carry our listeners. Comparing them with the
// fields makes repeated calls harmless and takes the listener off the old scrollbar before a new
// one gets it.
void ScrollRect::LinkScrollbars() {
    if (m_linkedH.Get() != m_HorizontalScrollbar.Get()) {
        if (Scrollbar* old = m_linkedH.Get()) old->onValueChanged().RemoveListener(m_hListener);
        m_linkedH = m_HorizontalScrollbar;
        if (Scrollbar* s = m_linkedH.Get())
            m_hListener =
                s->onValueChanged().AddListener([this](float v) { SetHorizontalNormalizedPosition(v); }, this);
    }
    if (m_linkedV.Get() != m_VerticalScrollbar.Get()) {
        if (Scrollbar* old = m_linkedV.Get()) old->onValueChanged().RemoveListener(m_vListener);
        m_linkedV = m_VerticalScrollbar;
        if (Scrollbar* s = m_linkedV.Get())
            m_vListener = s->onValueChanged().AddListener([this](float v) { SetVerticalNormalizedPosition(v); }, this);
    }
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    m_HorizontalScrollbar = s;
    LinkScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    m_VerticalScrollbar = s;
    LinkScrollbars();
}

void ScrollRect::OnEnable() { LinkScrollbars(); }

// Removes the listeners, which capture this, and clears the links so that OnEnable attaches them
// anew. A drag in progress ends here and does not resume.
void ScrollRect::OnDisable() {
    if (Scrollbar* s = m_linkedH.Get()) s->onValueChanged().RemoveListener(m_hListener);
    if (Scrollbar* s = m_linkedV.Get()) s->onValueChanged().RemoveListener(m_vListener);
    m_linkedH = nullptr;
    m_linkedV = nullptr;
    m_dragging = false;
    m_scrolling = false;
    m_velocity = Vector2::zero;
}

// Only settings are visited; the names are the keys under which content refers to them, so
// renaming one breaks the tie to existing content.
void ScrollRect::VisitFields(FieldVisitor& v) {
    v("m_Content", m_Content);
    v("m_Horizontal", m_Horizontal);
    v("m_Vertical", m_Vertical);
    v("m_MovementType", m_MovementType);
    v("m_Elasticity", m_Elasticity);
    v("m_Inertia", m_Inertia);
    v("m_DecelerationRate", m_DecelerationRate);
    v("m_ScrollSensitivity", m_ScrollSensitivity);
    v("m_Viewport", m_Viewport);
    v("m_HorizontalScrollbar", m_HorizontalScrollbar);
    v("m_VerticalScrollbar", m_VerticalScrollbar);
    v("m_OnValueChanged", *m_OnValueChanged);
}

}  // namespace engine
