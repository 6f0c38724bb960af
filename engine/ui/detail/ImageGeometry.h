#pragma once
// The geometry of the image types, in the image's local space.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/VertexHelper.h"

namespace engine::detail {

enum class FillKind { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// rect drawn with the whole of uv.
void AddSimple(VertexHelper& vh, const Rect& rect, const Rect& uv, Color color);

// Nine slices: border (left, bottom, right, top) in local units, uvBorder the same in uv units.
// Borders wider than the rect shrink in proportion; fillCenter false leaves the middle out;
// tileSize > 0 repeats the middle (and nothing else) in tiles of that size.
void AddSliced(VertexHelper& vh, const Rect& rect, const Rect& uv, Vector4 border, Vector4 uvBorder, Color color,
               bool fillCenter, Vector2 tileSize = Vector2::zero);

// The part of rect a fill of `amount` shows, uv following position. origin as the fill method
// numbers it: Horizontal Left/Right, Vertical Bottom/Top, Radial90 BottomLeft/TopLeft/TopRight/
// BottomRight, Radial180 Bottom/Left/Top/Right, Radial360 Bottom/Right/Top/Left. Radial fills
// sweep in the rect's normalised square, counter-clockwise from the origin unless clockwise.
void AddFilled(VertexHelper& vh, const Rect& rect, const Rect& uv, Color color, FillKind kind, float amount, int origin,
               bool clockwise);

}  // namespace engine::detail
