/*
 * Places boxes and edge chains in the xy plane and answers overlap, containment and contact
 * questions about them. The Make functions project a matrix into a Shape2D, and the queries then
 * pick a routine by the pair of types held. Any pair with a chain comes down to SegmentDistance
 * between bare lines, with the radii compared only at the end; two boxes are compared by their
 * projections on their own axes. ContactOf measures the pair again rather than reusing anything
 * from Overlap.
 */
#include "engine/physics/geometry2d/Shapes2D.h"

#include <cmath>

namespace engine::geometry2d {

namespace {

// Positive when b points counter-clockwise from a, which serves as a side-of-line test.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Clamps the projection to the segment: for p (3,1) and the segment (0,0) to (2,0), t is 6/4,
// clamped to 1, giving (2,0). A segment of zero length returns a instead of dividing by zero.
Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = Vector2::Dot(ab, ab);
    const float t = len2 > 0.0f ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
    return a + ab * t;
}

// True only when each segment's ends lie strictly on opposite sides of the other. Touching and
// collinear segments give false and are left to the end-point candidates in SegmentDistance.
bool SegmentsCross(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1) {
    const float d1 = Cross(a1 - a0, b0 - a0), d2 = Cross(a1 - a0, b1 - a0);
    const float d3 = Cross(b1 - b0, a0 - b0), d4 = Cross(b1 - b0, a1 - b0);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Relies on unit, perpendicular axes. The callers compare magnitudes, so a flipped axis does not
// matter.
Vector2 Local(const Box2& b, Vector2 p) {
    const Vector2 d = p - b.center;
    return {Vector2::Dot(d, b.axis[0]), Vector2::Dot(d, b.axis[1])};
}

// The corners run around the outline, so c[i] and c[(i + 1) % 4] always share an edge;
// SegmentBoxDistance depends on that order.
void Corners(const Box2& b, Vector2 out[4]) {
    const Vector2 u = b.axis[0] * b.half.x, v = b.axis[1] * b.half.y;
    out[0] = b.center - u - v;
    out[1] = b.center + u - v;
    out[2] = b.center + u + v;
    out[3] = b.center - u + v;
}

// Distance from a segment to a solid box, with the closest points.
float SegmentBoxDistance(Vector2 a, Vector2 b, const Box2& box, Vector2& onSeg, Vector2& onBox) {
    Vector2 c[4];
    Corners(box, c);
    const Vector2 la = Local(box, a);
    // Testing one end is enough: if a is outside and the segment still reaches into the box, it
    // must meet an edge, and the loop below finds distance 0. Only a segment wholly inside would
    // otherwise measure as apart.
    if (Mathf::Abs(la.x) <= box.half.x && Mathf::Abs(la.y) <= box.half.y) {
        onSeg = onBox = a;
        return 0.0f;
    }
    float best = Mathf::Infinity;
    for (int i = 0; i < 4; ++i) {
        Vector2 p, q;
        const float d = SegmentDistance(a, b, c[i], c[(i + 1) % 4], &p, &q);
        if (d < best) {
            best = d;
            onSeg = p;
            onBox = q;
        }
    }
    return best;
}

// Two boxes of half size 1 with centres 1.5 apart along x overlap there by 1 + 1 - 1.5 = 0.5. When
// apart, the negative result is a gap along one axis, which can be smaller than the true distance
// between corners.
float BoxBoxOverlap(const Box2& a, const Box2& b, Vector2* axisOut) {
    // Separating axes: the two boxes' own axes. Returns the smallest overlap (< 0: apart).
    const Vector2 t = a.center - b.center;
    float best = Mathf::Infinity;
    const Vector2 axes[4] = {a.axis[0], a.axis[1], b.axis[0], b.axis[1]};
    for (const Vector2& ax : axes) {
        const float ra =
            a.half.x * Mathf::Abs(Vector2::Dot(a.axis[0], ax)) + a.half.y * Mathf::Abs(Vector2::Dot(a.axis[1], ax));
        const float rb =
            b.half.x * Mathf::Abs(Vector2::Dot(b.axis[0], ax)) + b.half.y * Mathf::Abs(Vector2::Dot(b.axis[1], ax));
        const float o = ra + rb - Mathf::Abs(Vector2::Dot(t, ax));
        if (o < best) {
            best = o;
            // Flipped where needed so that the axis points from b towards a, as a contact normal
            // must.
            if (axisOut) *axisOut = Vector2::Dot(t, ax) < 0.0f ? -ax : ax;
        }
    }
    return best;
}

// Measures to the bare lines and leaves the chain's radius to the caller. With fewer than two
// points it returns infinity and does not set the outputs; MakeEdges never builds such a chain.
float ChainBoxDistance(const EdgeChain& e, const Box2& box, Vector2& onChain, Vector2& onBox) {
    float best = Mathf::Infinity;
    for (std::size_t i = 0; i + 1 < e.points.size(); ++i) {
        Vector2 p, q;
        const float d = SegmentBoxDistance(e.points[i], e.points[i + 1], box, p, q);
        if (d < best) {
            best = d;
            onChain = p;
            onBox = q;
        }
    }
    return best;
}

float ChainChainDistance(const EdgeChain& a, const EdgeChain& b, Vector2& onA, Vector2& onB) {
    float best = Mathf::Infinity;
    for (std::size_t i = 0; i + 1 < a.points.size(); ++i)
        for (std::size_t j = 0; j + 1 < b.points.size(); ++j) {
            Vector2 p, q;
            const float d = SegmentDistance(a.points[i], a.points[i + 1], b.points[j], b.points[j + 1], &p, &q);
            if (d < best) {
                best = d;
                onA = p;
                onB = q;
            }
        }
    return best;
}

Vector2 CenterOf(const Shape2D& s) {
    const Aabb2 b = Bounds(s);
    return (b.min + b.max) * 0.5f;
}

}  // namespace

float SegmentDistance(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1, Vector2* onA, Vector2* onB) {
    if (SegmentsCross(a0, a1, b0, b1)) {
        // The crossing point.
        const Vector2 r = a1 - a0, s = b1 - b0;
        // Crossing a0 + r t = b0 + s u with s removes u. For (0,0)-(2,2) and (0,2)-(2,0), t is -4
        // / -8 = 0.5 and the point is (1,1). SegmentsCross being strict keeps parallel segments,
        // and so a zero divisor, out of here.
        const float t = Cross(b0 - a0, s) / Cross(r, s);
        const Vector2 x = a0 + r * t;
        if (onA) *onA = x;
        if (onB) *onB = x;
        return 0.0f;
    }
    // Apart (or touching): the nearest pair has an end of one of them in it.
    const Vector2 cand[4][2] = {{a0, ClosestOnSegment(a0, b0, b1)},
                                {a1, ClosestOnSegment(a1, b0, b1)},
                                {ClosestOnSegment(b0, a0, a1), b0},
                                {ClosestOnSegment(b1, a0, a1), b1}};
    float best = Mathf::Infinity;
    for (const auto& c : cand) {
        const float d = (c[0] - c[1]).magnitude();
        if (d < best) {
            best = d;
            if (onA) *onA = c[0];
            if (onB) *onB = c[1];
        }
    }
    return best;
}

Shape2D MakeBox2(const Matrix4x4& m, Vector2 offset, Vector2 size) {
    const Vector3 c = m.MultiplyPoint3x4(Vector3(offset.x, offset.y, 0.0f));
    Vector2 u(m(0, 0), m(1, 0)), v(m(0, 1), m(1, 1));
    // These are lengths after projection, so an object tilted 60 degrees about y has its width
    // halved.
    const float lu = u.magnitude(), lv = v.magnitude();
    Box2 b;
    b.center = Vector2(c.x, c.y);
    // Square up the axes (a skewed or tilted frame projects to a parallelogram); a squashed axis
    // takes the perpendicular of the other.
    Vector2 du = lu > 1e-12f ? u / lu : Vector2(1, 0);
    if (lu <= 1e-12f && lv > 1e-12f) du = Vector2(v.y, -v.x) / lv;
    Vector2 dv(-du.y, du.x);
    // Keeps the sense of a mirrored y axis: v (0,-1) turns dv (0,1) into (0,-1).
    if (lv > 1e-12f && Vector2::Dot(dv, v) < 0.0f) dv = -dv;
    b.axis[0] = du;
    b.axis[1] = dv;
    b.half = Vector2(Mathf::Abs(size.x) * lu, Mathf::Abs(size.y) * lv) * 0.5f;
    // One zero half size leaves a flat box that can still be hit; only losing both makes it empty.
    if (!(b.half.x > 0.0f) && !(b.half.y > 0.0f)) return Empty2{};
    return b;
}

Shape2D MakeEdges(const Matrix4x4& m, Vector2 offset, const std::vector<Vector2>& points, float radius) {
    if (points.size() < 2) return Empty2{};
    EdgeChain e;
    // The radius is not scaled by the matrix, unlike the points.
    e.radius = Mathf::Abs(radius);
    e.points.reserve(points.size());
    Aabb2 box;
    for (Vector2 p : points) {
        const Vector3 w = m.MultiplyPoint3x4(Vector3(p.x + offset.x, p.y + offset.y, 0.0f));
        e.points.emplace_back(w.x, w.y);
        box.Encapsulate(e.points.back());
    }
    // Points that all land in one place still form a disc if there is a radius.
    if (box.min == box.max && !(e.radius > 0.0f)) return Empty2{};
    return e;
}

// For Empty2 this returns the inverted starting bounds, which overlap no finite bounds; Overlap's
// early exit turns empty shapes away through this.
Aabb2 Bounds(const Shape2D& s) {
    Aabb2 out;
    if (const auto* b = std::get_if<Box2>(&s)) {
        Vector2 c[4];
        Corners(*b, c);
        for (const Vector2& p : c) out.Encapsulate(p);
    } else if (const auto* e = std::get_if<EdgeChain>(&s)) {
        for (const Vector2& p : e->points) out.Encapsulate(p);
        out.min -= Vector2(e->radius, e->radius);
        out.max += Vector2(e->radius, e->radius);
    }
    return out;
}

bool Overlap(const Shape2D& a, const Shape2D& b) {
    if (!Bounds(a).Overlaps(Bounds(b))) return false;
    const auto* ba = std::get_if<Box2>(&a);
    const auto* bb = std::get_if<Box2>(&b);
    const auto* ea = std::get_if<EdgeChain>(&a);
    const auto* eb = std::get_if<EdgeChain>(&b);
    Vector2 p, q;
    if (ba && bb) return BoxBoxOverlap(*ba, *bb, nullptr) >= 0.0f;
    if (ea && bb) return ChainBoxDistance(*ea, *bb, p, q) <= ea->radius;
    if (ba && eb) return ChainBoxDistance(*eb, *ba, p, q) <= eb->radius;
    // Radii add up: two chains of radius 0.25 overlap when their lines are 0.4 apart.
    if (ea && eb) return ChainChainDistance(*ea, *eb, p, q) <= ea->radius + eb->radius;
    return false;
}

bool Contains(const Shape2D& s, Vector2 p) {
    if (const auto* b = std::get_if<Box2>(&s)) {
        const Vector2 l = Local(*b, p);
        return Mathf::Abs(l.x) <= b->half.x && Mathf::Abs(l.y) <= b->half.y;
    }
    if (const auto* e = std::get_if<EdgeChain>(&s)) {
        for (std::size_t i = 0; i + 1 < e->points.size(); ++i)
            if ((ClosestOnSegment(p, e->points[i], e->points[i + 1]) - p).magnitude() <= e->radius) return true;
    }
    return false;
}

Contact2D ContactOf(const Shape2D& a, const Shape2D& b) {
    const auto* ba = std::get_if<Box2>(&a);
    const auto* bb = std::get_if<Box2>(&b);
    const auto* ea = std::get_if<EdgeChain>(&a);
    const auto* eb = std::get_if<EdgeChain>(&b);
    Vector2 p, q;
    float d = -1.0f;
    if (ba && bb) {
        Vector2 axis;
        BoxBoxOverlap(*ba, *bb, &axis);
        const Aabb2 x = Bounds(a), y = Bounds(b);
        // The middle of the shared bounds stands in for the contact point, since the axis test
        // yields no closest points.
        const Vector2 lo = Vector2::Max(x.min, y.min), hi = Vector2::Min(x.max, y.max);
        return {(lo + hi) * 0.5f, axis};
    }
    // In each branch p lies on a and q on b, which is why the box-chain call passes q first. The
    // normal p - q depends on this.
    if (ea && bb)
        d = ChainBoxDistance(*ea, *bb, p, q);
    else if (ba && eb)
        d = ChainBoxDistance(*eb, *ba, q, p);
    else if (ea && eb)
        d = ChainChainDistance(*ea, *eb, p, q);
    Vector2 n = (p - q).normalized();
    // Crossing shapes share one point and give no direction, so the centres of their bounds
    // decide; if those coincide as well, up is used.
    if (d <= 1e-6f || n == Vector2::zero) n = (CenterOf(a) - CenterOf(b)).normalized();
    if (n == Vector2::zero) n = Vector2(0, 1);
    return {(p + q) * 0.5f, n};
}

}  // namespace engine::geometry2d
