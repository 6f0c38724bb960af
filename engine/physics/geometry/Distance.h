#pragma once
// Closest points between the primitive pieces the shapes are made of.
#include "engine/physics/geometry/Shapes.h"

namespace engine::geometry {

// Closest point to p on segment a-b; t receives its parameter in [0, 1].
Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b, float* t = nullptr);

// Closest points c1 on p1-q1 and c2 on p2-q2; returns their squared distance.
float ClosestPointsSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2);

// Closest point of the solid box (p itself when inside).
Vector3 ClosestPointOnBox(const Box& box, Vector3 p);

// Closest point of the triangle (degenerate triangles fall back to their edges).
Vector3 ClosestPointOnTriangle(const Triangle& tri, Vector3 p);

// Closest points between a segment and a solid box; returns their squared distance (0 when
// the segment enters the box).
float ClosestPointsSegmentBox(Vector3 a, Vector3 b, const Box& box, Vector3& onSegment, Vector3& onBox);

// Closest points between a segment and a triangle; returns their squared distance.
float ClosestPointsSegmentTriangle(Vector3 a, Vector3 b, const Triangle& tri, Vector3& onSegment, Vector3& onTriangle);

// Where segment a-b crosses the triangle (either side); t receives the segment parameter.
bool SegmentIntersectsTriangle(Vector3 a, Vector3 b, const Triangle& tri, float& t);

// Box-local coordinates of a world point and back.
Vector3 ToBoxLocal(const Box& box, Vector3 p);
Vector3 FromBoxLocal(const Box& box, Vector3 local);

}  // namespace engine::geometry
