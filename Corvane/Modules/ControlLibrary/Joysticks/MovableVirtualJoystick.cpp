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
    if (!m_IsDragging) return;
    Release();
    OnJoystickReleased.Invoke();
}

void MovableVirtualJoystick::RefreshLayout() {
    const auto* area = dynamic_cast<const engine::RectTransform*>(transform());
    const engine::RectTransform* base = m_Joystick.Get();
    if (!area || !base) return;
    m_Anchor = JoystickLayout::AnchorInside(*area, *base);
    m_MaxRadius = base->rect().width * 0.5f;
}

engine::Vector2 MovableVirtualJoystick::Scale() const { return JoystickLayout::CanvasScale(*transform()); }

void MovableVirtualJoystick::ManualUpdate() {
    if (m_IsDragging) OnJoystickMove.Invoke(m_NormalizedDirection);
}

void MovableVirtualJoystick::Release() {
    if (engine::RectTransform* stick = m_Stick.Get()) stick->SetAnchoredPosition(engine::Vector2::zero);
    m_NormalizedDirection = engine::Vector2::zero;
    m_IsDragging = false;
}

void MovableVirtualJoystick::AnchorOnScreen(engine::Vector2 pixelPosition) {
    const engine::Vector2 scale = Scale();
    m_AnchorPosition = pixelPosition / scale;
    if (m_MoveJoystickOnAnchor) {
        if (engine::RectTransform* base = m_Joystick.Get())
            base->SetAnchoredPosition(m_AnchorPosition - m_Anchor / scale);
    }
    m_IsDragging = true;
}

void MovableVirtualJoystick::MoveTo(engine::Vector2 pixelPosition) {
    engine::Vector2 v = pixelPosition / Scale() - m_AnchorPosition;
    const engine::Vector2 n = v.normalized();
    const float length = v.magnitude();
    // Without a base there is no circle: any offset is a full push.
    float r = m_MaxRadius > 0.0f ? length / m_MaxRadius : (length > 0.0f ? 1.0f : 0.0f);
    if (r >= 1.0f) {
        v = n * m_MaxRadius;
        // The unclamped length keeps the finger on the rim after the move.
        if (m_MoveJoystickWhenOutsideCircle) AnchorOnScreen((m_AnchorPosition + n * (length - m_MaxRadius)) * Scale());
        r = 1.0f;
    }
    m_NormalizedDirection = n * r;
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
