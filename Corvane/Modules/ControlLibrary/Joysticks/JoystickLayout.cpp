/*
 * Layout arithmetic that lets a joystick relate pixel positions of the pointer to the canvas units
 * of its child rects.
 */
#include "Corvane/Modules/ControlLibrary/Joysticks/JoystickLayout.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NonDrawingGraphic.h"

namespace Corvane::JoystickLayout {

void EnsureHitArea(engine::GameObject& gameObject) {
    if (!gameObject.GetComponent<engine::Graphic>()) gameObject.AddComponent<engine::NonDrawingGraphic>();
}

engine::Vector2 AnchorInside(const engine::RectTransform& area, const engine::RectTransform& child) {
    const auto corners = area.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const engine::Vector2 anchor = child.anchorMin();
    // Corners 0 and 2 are opposite, so each axis blends between them: edges at 100 and 500 with
    // anchor 0.25 give 200. Unclamped, an anchor outside 0 to 1 lands outside the rect.
    return engine::Vector2(engine::Mathf::LerpUnclamped(corners[0].x, corners[2].x, anchor.x),
                           engine::Mathf::LerpUnclamped(corners[0].y, corners[2].y, anchor.y));
}

engine::Vector2 CanvasScale(const engine::Transform& transform) {
    const engine::Vector3 s = transform.lossyScale();
    // Callers divide by this result, so a zero axis must not get through.
    return engine::Vector2(s.x != 0.0f ? s.x : 1.0f, s.y != 0.0f ? s.y : 1.0f);
}

}  // namespace Corvane::JoystickLayout
