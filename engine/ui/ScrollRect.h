#pragma once
// A scroll view: the content rect moves inside the viewport (its own rect when none) by
// dragging and the wheel, along the enabled axes.
//
// - Unrestricted lets the content go anywhere; Elastic lets it be dragged past the edges with a
//   rubber-band resistance and springs back over about `elasticity` seconds; Clamped never lets
//   it past the edges. Content smaller than the viewport counts as the viewport's size, aligned
//   by its pivot.
// - With inertia the content keeps its drag velocity after release, decaying by decelerationRate
//   per second. StopMovement halts it.
// - normalizedPosition: 0 at the left / bottom, 1 at the right / top. onValueChanged fires with
//   it in LateUpdate when the content or the bounds moved. Linked scrollbars follow and drive it.
// - Buttons inside still take clicks; a drag that passes the drag threshold becomes a scroll.
#include <memory>
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/assets/PersistentEvent.h"
#include "engine/math/Bounds.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class FieldVisitor;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    using ScrollRectEvent = PersistentEvent<Vector2>;
    using RequiredComponents = RequireComponents<RectTransform>;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    RectTransform* content() const { return m_Content.Get(); }
    void SetContent(RectTransform* c) { m_Content = c; }
    RectTransform* viewport() const { return m_Viewport.Get(); }
    void SetViewport(RectTransform* v) { m_Viewport = v; }
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool on) { m_Horizontal = on; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool on) { m_Vertical = on; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType t) { m_MovementType = t; }
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float v) { m_Elasticity = v; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool on) { m_Inertia = on; }
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float v) { m_DecelerationRate = v; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float v) { m_ScrollSensitivity = v; }
    Scrollbar* horizontalScrollbar() const { return m_HorizontalScrollbar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return m_VerticalScrollbar.Get(); }
    void SetVerticalScrollbar(Scrollbar* s);
    ScrollRectEvent& onValueChanged() { return *m_OnValueChanged; }
    void SetOnValueChanged(std::unique_ptr<ScrollRectEvent> event);

    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = Vector2::zero; }
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void VisitFields(FieldVisitor& v);

    Handle<RectTransform> m_Content;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    Handle<RectTransform> m_Viewport;
    Handle<Scrollbar> m_HorizontalScrollbar;
    Handle<Scrollbar> m_VerticalScrollbar;

private:
    RectTransform* viewRect() const;
    void UpdateBounds();
    Bounds GetContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdateScrollbars(Vector2 offset);
    void LinkScrollbars();
    static float RubberDelta(float overStretching, float viewSize);

    std::unique_ptr<ScrollRectEvent> m_OnValueChanged = std::make_unique<ScrollRectEvent>();
    Bounds m_viewBounds;
    Bounds m_contentBounds;
    Bounds m_prevViewBounds;
    Bounds m_prevContentBounds;
    Vector2 m_prevPosition;
    Vector2 m_velocity;
    Vector2 m_pointerStartLocalCursor;
    Vector2 m_contentStartPosition;
    bool m_dragging = false;
    bool m_scrolling = false;
    bool m_hasPrev = false;
    std::uint64_t m_hListener = 0;
    std::uint64_t m_vListener = 0;
    Handle<Scrollbar> m_linkedH;
    Handle<Scrollbar> m_linkedV;
};

std::span<const EnumName> EnumNames(ScrollRect::MovementType);

}  // namespace engine
