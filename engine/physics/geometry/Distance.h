#pragma once
// Closest points between the primitive pieces the shapes are made of.
#include "engine/math/Mathf.h"
#include "engine/physics/geometry/Shapes.h"

namespace engine::geometry {

// Closest point to p on segment a-b; t receives its parameter in [0, 1]. (This one and the box
// ones below are inline: every sphere test of a query calls one.)
inline Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b, float* t = nullptr) {
    const Vector3 ab = b - a;
    const float len2 = Vector3::Dot(ab, ab);
    float s = len2 > 0.0f ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0.0f;
    if (t) *t = s;
    return a + ab * s;
}

// Closest points c1 on p1-q1 and c2 on p2-q2; returns their squared distance.
float ClosestPointsSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2);

// Box-local coordinates of a world point and back.
inline Vector3 ToBoxLocal(const Box& box, Vector3 p) {
    const Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}
inline Vector3 FromBoxLocal(const Box& box, Vector3 local) {
    return box.center + box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

// Closest point of the solid box (p itself when inside).
inline Vector3 ClosestPointOnBox(const Box& box, Vector3 p) {
    Vector3 l = ToBoxLocal(box, p);
    l.x = Mathf::Clamp(l.x, -box.halfExtents.x, box.halfExtents.x);
    l.y = Mathf::Clamp(l.y, -box.halfExtents.y, box.halfExtents.y);
    l.z = Mathf::Clamp(l.z, -box.halfExtents.z, box.halfExtents.z);
    return FromBoxLocal(box, l);
}

// Closest point of the triangle (degenerate triangles fall back to their edges).
Vector3 ClosestPointOnTriangle(const Triangle& tri, Vector3 p);

// Closest points between a segment and a solid box; returns their squared distance (0 when
// the segment enters the box).
float ClosestPointsSegmentBox(Vector3 a, Vector3 b, const Box& box, Vector3& onSegment, Vector3& onBox);

// Closest points between a segment and a triangle; returns their squared distance.
float ClosestPointsSegmentTriangle(Vector3 a, Vector3 b, const Triangle& tri, Vector3& onSegment, Vector3& onTriangle);

// Where segment a-b crosses the triangle (either side); t receives the segment parameter.
bool SegmentIntersectsTriangle(Vector3 a, Vector3 b, const Triangle& tri, float& t);

}  // namespace engine::geometry
