/*
 * Handles rectangles whose width or height may be negative, maps points to and from normalised
 * coordinates, and fits an integer rectangle into bounds.
 */
#include "engine/math/Rect.h"

namespace engine {

namespace {

// For x = 5, width = -3 the edges are 5 and 2. SetXMin(2) keeps the far edge at 2, leaving width
// 0, and SetXMax(5) then makes it 3. The old minimum must be saved first, as SetXMin overwrites
// it.
Rect OrderMinMax(Rect r) {
    if (r.xMin() > r.xMax()) {
        float t = r.xMin();
        r.SetXMin(r.xMax());
        r.SetXMax(t);
    }
    if (r.yMin() > r.yMax()) {
        float t = r.yMin();
        r.SetYMin(r.yMax());
        r.SetYMax(t);
    }
    return r;
}

}  // namespace

bool Rect::Contains(Vector3 point, bool allowInverse) const {
    if (!allowInverse) return Contains(point);
    // The edge at x stays inclusive when the width is negative: x = 5, width = -3 accepts 2 <
    // point.x <= 5.
    bool xAxis = (width < 0.0f && point.x <= xMin() && point.x > xMax()) ||
                 (width >= 0.0f && point.x >= xMin() && point.x < xMax());
    bool yAxis = (height < 0.0f && point.y <= yMin() && point.y > yMax()) ||
                 (height >= 0.0f && point.y >= yMin() && point.y < yMax());
    return xAxis && yAxis;
}

bool Rect::Overlaps(Rect other, bool allowInverse) const {
    if (!allowInverse) return Overlaps(other);
    return OrderMinMax(*this).Overlaps(OrderMinMax(other));
}

Vector2 Rect::NormalizedToPoint(Rect r, Vector2 n) {
    return {Mathf::Lerp(r.x, r.xMax(), n.x), Mathf::Lerp(r.y, r.yMax(), n.y)};
}

Vector2 Rect::PointToNormalized(Rect r, Vector2 p) {
    return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
}

void RectInt::ClampToBounds(RectInt bounds) {
    Vector2Int newPosition{Mathf::Max(Mathf::Min(bounds.xMax(), x), bounds.xMin()),
                           Mathf::Max(Mathf::Min(bounds.yMax(), y), bounds.yMin())};
    // The size depends on the clamped position: in bounds 0 to 10, x = 8 with width 5 keeps x and
    // cuts the width to 2.
    Vector2Int newSize{Mathf::Min(bounds.xMax() - newPosition.x, width),
                       Mathf::Min(bounds.yMax() - newPosition.y, height)};
    x = newPosition.x;
    y = newPosition.y;
    width = newSize.x;
    height = newSize.y;
}

}  // namespace engine
