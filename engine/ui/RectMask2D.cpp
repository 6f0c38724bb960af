/*
 * Computes the padded clip rect in local space, tests screen points against it, and reports a UI
 * change when the padding or the enabled state changes.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/detail/UIChanges.h"

namespace engine {

void RectMask2D::SetPadding(Vector4 value) {
    m_Padding = value;
    detail::UIChanged();
}

// What the graphics below are clipped to changes with it.
void RectMask2D::OnEnable() { detail::UIChanged(); }
void RectMask2D::OnDisable() { detail::UIChanged(); }

Rect RectMask2D::clipRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return Rect();
    const Rect r = rt->rect();
    // A rect from -50 to 50 with x padding 10 starts at -40; negative padding widens the clip.
    return Rect::MinMaxRect(r.xMin() + m_Padding.x, r.yMin() + m_Padding.y, r.xMax() - m_Padding.z,
                            r.yMax() - m_Padding.w);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    // An inactive mask clips nothing, so it lets the ray cast through.
    if (!IsActive()) return true;
    const RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local))
        return false;
    const Rect r = clipRect();
    // Points exactly on an edge count as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void RectMask2D::VisitFields(FieldVisitor& v) { v("m_Padding", m_Padding); }

}  // namespace engine
