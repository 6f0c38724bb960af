#pragma once
// One image that stretches from the touch point toward the finger like an arrow. Its material
// gets "_Ratio" (height / width) every frame and gives "_UnstretchedArea", the share of the
// width that stays unstretched at the touch point.
//
// - Pointer events come straight from the UI event system over this object's whole rect (an
//   invisible hit graphic is added when none is there).
// - After a release the image shrinks back to square over a few frames and hides once within
//   5 units of its width; a release while already square hides it at once. The direction reads
//   zero as soon as the finger is up.
// - An image without a material of its own gets no "_Ratio": the shared UI material stays as is.
#include "Corvane/Modules/ControlLibrary/Joysticks/IJoystick.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

class StretchableJoystick : public engine::Component,
                            public IJoystick,
                            public engine::IPointerDownHandler,
                            public engine::IDragHandler,
                            public engine::IPointerUpHandler {
public:
    static int RatioID();
    static int UnstretchedAreaID();
    // Within this many units of its width a shrinking image hides.
    static constexpr float kHideMargin = 5.0f;
    static constexpr float kShrinkSpeed = 10.0f;

    engine::Handle<engine::RectTransform> m_Joystick;

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Vector2 NormalizedDirection() const override { return m_isDragging ? m_Direction : engine::Vector2::zero; }
    engine::Vector3 NormalizedDirection3D() const override {
        const engine::Vector2 d = NormalizedDirection();
        return engine::Vector3(d.x, 0.0f, d.y);
    }
    bool IsDragging() const { return m_isDragging; }
    float Width() const;
    float Height() const;
    void SetHeight(float height);
    float UnstretchedRatio() const { return m_unstretchedRatio; }
    bool IsImageShown() const;

    void AnchorOnScreen(engine::Vector2 pixelPosition);
    void StretchTo(engine::Vector2 pixelPosition);
    void Release();
    void ForceHide();
    // One frame of the shrink and placement, with the given frame time.
    void Tick(float deltaTime);

    void OnPointerDown(engine::PointerEventData& eventData) override { AnchorOnScreen(eventData.position); }
    void OnDrag(engine::PointerEventData& eventData) override { StretchTo(eventData.position); }
    void OnPointerUp(engine::PointerEventData&) override { Release(); }

    void VisitFields(engine::FieldVisitor& v) { v("m_Joystick", m_Joystick); }

private:
    void RefreshLayout();
    engine::Vector2 Scale() const;
    void SetImageShown(bool shown);
    engine::Material* OwnMaterial() const;

    engine::Handle<engine::Image> m_Image;
    engine::Vector2 m_anchorPosition;
    engine::Vector2 m_Direction;
    bool m_isDragging = false;
    float m_unstretchedRatio = 0.0f;
    engine::Vector2 m_anchor;
};

}  // namespace Corvane
