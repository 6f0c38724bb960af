/*
 * Picks one size from the layout elements on an object. The size getters choose a property by
 * axis, 0 for width and 1 for height, and pass it to GetLayoutProperty, which scans the components
 * once per call and caches nothing. Results are therefore only as fresh as the last calculate
 * pass.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/detail/ComponentRoles.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&),
                                       float defaultValue) {
    GameObject* go = rect.gameObject();
    if (!go) return defaultValue;
    float best = defaultValue;
    // Low enough that ordinary priorities, negative ones included, replace the default.
    int bestPriority = -2147483647;
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        auto* element = detail::As<ILayoutElement>(c);
        if (!element || !c->isActiveAndEnabled()) continue;
        const int priority = element->layoutPriority();
        if (priority < bestPriority) continue;
        const float value = property(*element);
        // Skipped before bestPriority is touched, so an element without an opinion cannot block
        // lower priorities: 120 at priority 0 and -1 at priority 1 give 120.
        if (value < 0.0f) continue;
        // A higher priority replaces even a larger value: 80 at priority 1 beats 120 at priority
        // 0, in whichever order they are found.
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (value > best) {
            best = value;
        }
    }
    return best;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    if (axis == 0)
        return GetLayoutProperty(
            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f);
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // A minimum of 50 with a preferred width of 30 gives 50.
    if (axis == 0)
        return Mathf::Max(GetMinSize(rect, 0),
                          GetLayoutProperty(
                              rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
    return Mathf::Max(GetMinSize(rect, 1),
                      GetLayoutProperty(
                          rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    if (axis == 0)
        return GetLayoutProperty(
            rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f);
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

}  // namespace engine
