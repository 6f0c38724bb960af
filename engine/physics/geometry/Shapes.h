#pragma once
// World-space shapes the collision tests work on.
//
// Colliders turn their fields and their object's transform into one of these once per change;
// every test below reads only these plain values, so the tests can be pinned without a scene.
#include <utility>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::geometry {

// Component i of v, inline (the tests index vectors in their inner loops).
inline float At(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Axis-aligned box; an empty one (min > max) overlaps nothing.
struct Aabb {
    Vector3 min{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 max{Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};

    static Aabb FromCenterExtents(Vector3 center, Vector3 extents) { return {center - extents, center + extents}; }
    void Encapsulate(Vector3 p) {
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    void Encapsulate(const Aabb& o) {
        min = Vector3::Min(min, o.min);
        max = Vector3::Max(max, o.max);
    }
    // NaN bounds compare false here, so a broken transform overlaps nothing.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Extents() const { return (max - min) * 0.5f; }
    // Slab test of a ray (its direction given as 1 / direction per axis): whether some t in
    // [0, maxT] of it lies in the box. NaN (0 * inf on a slab boundary) never shrinks the span.
    bool RayTouches(Vector3 origin, Vector3 invDir, float maxT) const {
        float tmin = 0.0f, tmax = maxT;
        for (int i = 0; i < 3; ++i) {
            float t1 = (At(min, i) - At(origin, i)) * At(invDir, i);
            float t2 = (At(max, i) - At(origin, i)) * At(invDir, i);
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tmin) tmin = t1;
            if (t2 < tmax) tmax = t2;
            if (tmin > tmax) return false;
        }
        return true;
    }
};

struct Sphere {
    Vector3 center;
    float radius = 0.0f;
};

// The points within radius of the segment a-b (the centres of the two caps).
struct Capsule {
    Vector3 a;
    Vector3 b;
    float radius = 0.0f;
};

// Oriented box: centre, three orthonormal axes and the half size along each.
struct Box {
    Vector3 center;
    Vector3 axis[3] = {Vector3::right, Vector3::up, Vector3::forward};
    Vector3 halfExtents;
};

struct Triangle {
    Vector3 a, b, c;
};

struct Ray3 {
    Vector3 origin;
    Vector3 direction;  // unit length
};

// The first point where a ray enters a shape.
struct RayHitInfo {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
    int triangleIndex = -1;
};

// Where a shape sits: its object's local-to-world matrix (scale, mirroring and skew included)
// and its world rotation, which orients the axes the matrix squashes to zero length.
struct ShapeFrame {
    Matrix4x4 localToWorld = Matrix4x4::identity;
    Quaternion rotation = Quaternion::identity;

    static ShapeFrame FromTRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        return {Matrix4x4::TRS(position, rotation, scale), rotation};
    }
};

}  // namespace engine::geometry
