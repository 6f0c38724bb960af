/*
 * Turns pointer events into a direction of length 0 to 1. A press fixes the anchor, each drag
 * measures the finger's offset from it in canvas units, and a release zeroes the direction. The
 * radius and the base's anchor point are measured in Awake and Start and reused by every press and
 * drag.
 */
#include "Corvane/Modules/ControlLibrary/Joysticks/MovableVirtualJoystick.h"

#include "Corvane/Modules/ControlLibrary/Joysticks/JoystickLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Corvane {

void MovableVirtualJoystick::Awake() {
    JoystickLayout::EnsureHitArea(*gameObject());
    RefreshLayout();
}

void MovableVirtualJoystick::Start() { RefreshLayout(); }

void MovableVirtualJoystick::Update() {
    if (m_AutoUpdate) ManualUpdate();
}

void MovableVirtualJoystick::OnDisable() {
    if (!m_isDragging) return;
    // Released before the event, so receivers already read a zero direction and IsDragging as
    // false.
    Release();
    OnJoystickReleased.Invoke();
}

void MovableVirtualJoystick::RefreshLayout() {
    const auto* area = dynamic_cast<const engine::RectTransform*>(transform());
    const engine::RectTransform* base = m_Joystick.Get();
    if (!area || !base) return;
    // This point depends on the base's anchorMin, not its anchored position, so moving the base
    // later does not change it.
    m_anchor = JoystickLayout::AnchorInside(*area, *base);
    m_maxRadius = base->rect().width * 0.5f;
}

engine::Vector2 MovableVirtualJoystick::Scale() const { return JoystickLayout::CanvasScale(*transform()); }

void MovableVirtualJoystick::ManualUpdate() {
    if (m_isDragging) OnJoystickMove.Invoke(m_normalizedDirection);
}

void MovableVirtualJoystick::Release() {
    if (engine::RectTransform* stick = m_Stick.Get()) stick->SetAnchoredPosition(engine::Vector2::zero);
    m_normalizedDirection = engine::Vector2::zero;
    m_isDragging = false;
}

void MovableVirtualJoystick::AnchorOnScreen(engine::Vector2 pixelPosition) {
    const engine::Vector2 scale = Scale();
    m_anchorPosition = pixelPosition / scale;
    if (m_MoveJoystickOnAnchor) {
        // Anchored positions count from the base's anchor point: a press at pixel 400 with that
        // point at 300 and scale 2 gives 200 - 150 = 50.
        if (engine::RectTransform* base = m_Joystick.Get())
            base->SetAnchoredPosition(m_anchorPosition - m_anchor / scale);
    }
    m_isDragging = true;
}

void MovableVirtualJoystick::MoveTo(engine::Vector2 pixelPosition) {
    engine::Vector2 v = pixelPosition / Scale() - m_anchorPosition;
    const engine::Vector2 n = v.normalized();
    const float length = v.magnitude();
    // Without a base there is no circle: any offset is a full push.
    float r = m_maxRadius > 0.0f ? length / m_maxRadius : (length > 0.0f ? 1.0f : 0.0f);
    // With radius 50 and offset (80, 0), r is 1.6: the knob stops at (50, 0), the direction
    // becomes (1, 0), and a base that follows moves by 30.
    if (r >= 1.0f) {
        v = n * m_maxRadius;
        // The unclamped length keeps the finger on the rim after the move.
        if (m_MoveJoystickWhenOutsideCircle) AnchorOnScreen((m_anchorPosition + n * (length - m_maxRadius)) * Scale());
        r = 1.0f;
    }
    m_normalizedDirection = n * r;
    if (engine::RectTransform* stick = m_Stick.Get()) stick->SetAnchoredPosition(v);
}

void MovableVirtualJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    AnchorOnScreen(eventData.position);
    OnJoystickPressed.Invoke();
}

void MovableVirtualJoystick::OnDrag(engine::PointerEventData& eventData) { MoveTo(eventData.position); }

void MovableVirtualJoystick::OnPointerUp(engine::PointerEventData&) {
    Release();
    OnJoystickReleased.Invoke();
}

}  // namespace Corvane
