#pragma once
// Axis-aligned boxes as centre and extents (half the size).
//
// Contains and Intersects include the faces. IntersectRay gives the distance along the ray to the
// entry point; it is negative when the ray starts inside the box.
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // size is the full size; extents become half of it.
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMin(Vector3 v) { SetMinMax(v, max()); }
    void SetMax(Vector3 v) { SetMinMax(min(), v); }
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size (not the extents) by amount on every axis.
    void Expand(float amount) {
        amount *= 0.5f;
        extents += Vector3(amount, amount, amount);
    }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& b) const;
    bool IntersectRay(const Ray& ray) const {
        float distance;
        return IntersectRay(ray, distance);
    }
    bool IntersectRay(const Ray& ray, float& distance) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    // Squared distance from point to the box, 0 inside.
    float SqrDistance(Vector3 point) const;

    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
    friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace engine
