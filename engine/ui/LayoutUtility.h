#pragma once
// The sizes layout asks of an element: from the ILayoutElement components of its object that
// are enabled. The highest layoutPriority with a value (>= 0) wins; among equal priorities the
// largest value. Preferred sizes are never below min sizes; nothing known gives 0.
#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutElement;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }

    // The winning value of property over the object's layout elements, or defaultValue.
    static float GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&),
                                   float defaultValue);
};

}  // namespace engine
