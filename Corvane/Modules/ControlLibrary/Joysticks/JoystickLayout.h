#pragma once
// Shared by the joysticks: the hit area and the pixel position of a child's anchor point.
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::JoystickLayout {

// Adds an invisible graphic so that the whole rect takes pointer hits, unless a graphic is there.
void EnsureHitArea(engine::GameObject& gameObject);
// World position of child's anchor-minimum point inside the rect `area` (screen pixels on an
// overlay canvas).
engine::Vector2 AnchorInside(const engine::RectTransform& area, const engine::RectTransform& child);
// Overall scale of a transform per axis, never zero (a zero axis reads as 1).
engine::Vector2 CanvasScale(const engine::Transform& transform);

}  // namespace Corvane::JoystickLayout
