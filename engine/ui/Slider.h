#pragma once
// A value between minValue and maxValue (whole numbers when wholeNumbers), dragged along a
// direction. The fill rect stretches from the start to the value (or, when the fill is a filled
// Image, its fill amount follows), the handle rect sits at the value. Pressing on the slider
// jumps the value under the pointer (unless the press is on the handle) and dragging follows it
// without a drag threshold. onValueChanged fires only when the value changes;
// SetValueWithoutNotify never fires it.
#include <memory>
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/assets/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using SliderEvent = PersistentEvent<float>;

    Slider() = default;
    Slider(const Slider& other);

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    float minValue() const { return m_MinValue; }
    void SetMinValue(float v);
    float maxValue() const { return m_MaxValue; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool on);
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction d);
    RectTransform* fillRect() const { return m_FillRect.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(RectTransform* r);
    SliderEvent& onValueChanged() { return *m_OnValueChanged; }
    void SetOnValueChanged(std::unique_ptr<SliderEvent> event);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }
    void VisitFields(FieldVisitor& v);

    Handle<RectTransform> m_FillRect;
    Handle<RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    float m_Value = 0.0f;

private:
    int axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
    bool reverse() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
    float ClampValue(float v) const;
    void Set(float v, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;

    std::unique_ptr<SliderEvent> m_OnValueChanged = std::make_unique<SliderEvent>();
    Vector2 m_offset;
};

std::span<const EnumName> EnumNames(Slider::Direction);

}  // namespace engine
