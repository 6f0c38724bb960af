/*
 * Answers point, overlap, ray and distance queries by turning centre and extents into two corners
 * and comparing axis by axis. SqrDistance builds on ClosestPoint, and IntersectRay falls back on
 * Contains when the ray has no direction.
 */
#include "engine/math/Bounds.h"

#include <utility>

namespace engine {

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& b) const {
    Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray is inside the box between the latest entry and the earliest exit.
    Vector3 o = ray.origin(), d = ray.direction(), lo = min(), hi = max();
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) {
        distance = 0.0f;
        return Contains(o);
    }
    float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this slab either misses or leaves the interval alone; dividing could
        // give 0 / 0 on a face.
        if (d[axis] == 0.0f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        // A negative direction meets the high face first.
        if (t1 > t2) std::swap(t1, t2);
        tEnter = Mathf::Max(tEnter, t1);
        tExit = Mathf::Min(tExit, t2);
    }
    // For a box from -1 to 1, a ray along +x from x = -3 enters at 2 and exits at 4; a negative
    // exit means the box lies behind.
    if (tEnter > tExit || tExit < 0.0f) {
        distance = 0.0f;
        return false;
    }
    distance = tEnter;
    return true;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vector3 p) const {
    Vector3 c = ClosestPoint(p);
    return (p - c).sqrMagnitude();
}

}  // namespace engine
