#pragma once
// A base and a knob. The base can jump to where the finger lands (m_MoveJoystickOnAnchor) and
// be dragged along when the finger leaves its circle (m_MoveJoystickWhenOutsideCircle).
//
// - Pointer events come straight from the UI event system over this object's whole rect (an
//   invisible hit graphic is added when none is there), so control-manager input locks do not
//   apply to it.
// - Positions are screen pixels; canvas units are pixels divided by this object's overall
//   scale, per axis. The base (m_Joystick) is a child of this rect; its width sets the radius.
// - Disabling the component while a finger holds it releases it and raises OnJoystickReleased.
#include "Corvane/Modules/ControlLibrary/Joysticks/IJoystick.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

class MovableVirtualJoystick : public engine::Component,
                               public IJoystick,
                               public engine::IPointerDownHandler,
                               public engine::IDragHandler,
                               public engine::IPointerUpHandler {
public:
    engine::Handle<engine::RectTransform> m_Joystick;
    engine::Handle<engine::RectTransform> m_Stick;
    bool m_MoveJoystickOnAnchor = false;
    bool m_MoveJoystickWhenOutsideCircle = false;
    bool m_AutoUpdate = true;

    engine::Event<> OnJoystickPressed;
    engine::Event<engine::Vector2> OnJoystickMove;
    engine::Event<> OnJoystickReleased;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    engine::Vector2 NormalizedDirection() const override { return m_normalizedDirection; }
    engine::Vector3 NormalizedDirection3D() const override {
        return engine::Vector3(m_normalizedDirection.x, 0.0f, m_normalizedDirection.y);
    }
    bool IsDragging() const { return m_isDragging; }
    float MaxRadius() const { return m_maxRadius; }
    engine::Vector2 AnchorPosition() const { return m_anchorPosition; }

    // Raises OnJoystickMove with the current direction while a finger holds the joystick.
    void ManualUpdate();
    void Release();
    void AnchorOnScreen(engine::Vector2 pixelPosition);
    void MoveTo(engine::Vector2 pixelPosition);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Joystick", m_Joystick);
        v("m_Stick", m_Stick);
        v("m_MoveJoystickOnAnchor", m_MoveJoystickOnAnchor);
        v("m_MoveJoystickWhenOutsideCircle", m_MoveJoystickWhenOutsideCircle);
        v("m_AutoUpdate", m_AutoUpdate);
    }

private:
    // The anchor and radius follow the layout, which a canvas scaler may change after creation.
    void RefreshLayout();
    engine::Vector2 Scale() const;

    engine::Vector2 m_anchor;
    engine::Vector2 m_anchorPosition;
    float m_maxRadius = 0.0f;
    engine::Vector2 m_normalizedDirection;
    bool m_isDragging = false;
};

}  // namespace Corvane
