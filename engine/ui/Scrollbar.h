/*
 * Adds a value and a movable handle to Selectable, which supplies the pressed, selected and
 * disabled looks. The setters that affect the handle's place end in UpdateVisuals, and the pointer
 * handlers reach it through UpdateDrag and Set. Position and size are kept as fractions of the
 * track, so the handle follows when the track is resized.
 */
#pragma once
// A handle along a track: value in [0, 1] (stepped when numberOfSteps > 1), size the handle's
// share of the track. Pressing the track jumps the value there; dragging the handle moves it.
// onValueChanged fires only when the value changes; SetValueWithoutNotify never fires it.
#include <memory>

#include "engine/assets/PersistentEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    using Direction = Slider::Direction;
    using ScrollEvent = PersistentEvent<float>;

    Scrollbar() = default;
    Scrollbar(const Scrollbar& other);

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return m_Size; }
    void SetSize(float v);
    int numberOfSteps() const { return m_NumberOfSteps; }
    void SetNumberOfSteps(int n);
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction d);
    RectTransform* handleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(RectTransform* r);
    ScrollEvent& onValueChanged() { return *m_OnValueChanged; }
    void SetOnValueChanged(std::unique_ptr<ScrollEvent> event);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    // Without the threshold the handle follows the pointer from the start instead of lagging
    // behind small movements.
    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
    void OnEnable() override;
    void VisitFields(FieldVisitor& v);

    Handle<RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    // Raw position before stepping; read it through value() to get the stepped one.
    float m_Value = 0.0f;
    float m_Size = 0.2f;
    // 0 or 1 leaves the value continuous.
    int m_NumberOfSteps = 0;

private:
    // Index into a Vector2: 0 for x, 1 for y.
    int axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
    // True when value 0 lies at the right or top end, where anchors are highest, so both placing
    // and dragging have to mirror the value.
    bool reverse() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
    float Stepped(float v) const;
    void Set(float v, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& eventData);

    // Never null: the default, the copy constructor and SetOnValueChanged each supply an object.
    std::unique_ptr<ScrollEvent> m_OnValueChanged = std::make_unique<ScrollEvent>();
    // Distance from the handle's lower corner to the held point, set on a press and used by the
    // drags after it.
    Vector2 m_offset;
};

}  // namespace engine
