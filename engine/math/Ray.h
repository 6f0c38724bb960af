/*
 * Pairs a start point with a direction in 3D and in 2D. Directions given by the caller pass
 * through normalized() before being stored, so the argument of GetPoint is a length along the ray.
 */
#pragma once
// Rays: an origin and a unit direction (normalised on construction and assignment).
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Ray {
public:
    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : m_origin(origin), m_direction(direction.normalized()) {}

    Vector3 origin() const { return m_origin; }
    Vector3 direction() const { return m_direction; }
    void SetOrigin(Vector3 origin) { m_origin = origin; }
    void SetDirection(Vector3 direction) { m_direction = direction.normalized(); }

    Vector3 GetPoint(float distance) const { return m_origin + m_direction * distance; }

private:
    Vector3 m_origin;
    Vector3 m_direction;
};

class Ray2D {
public:
    // The direction starts as the zero vector, so GetPoint returns the origin for finite distances
    // until SetDirection is called.
    Ray2D() = default;
    Ray2D(Vector2 origin, Vector2 direction) : m_origin(origin), m_direction(direction.normalized()) {}

    Vector2 origin() const { return m_origin; }
    Vector2 direction() const { return m_direction; }
    void SetOrigin(Vector2 origin) { m_origin = origin; }
    void SetDirection(Vector2 direction) { m_direction = direction.normalized(); }

    // Origin (1, 0) with direction (0, 5) stores (0, 1), so GetPoint(2) is (1, 2). A negative
    // distance lies behind the origin.
    Vector2 GetPoint(float distance) const { return m_origin + m_direction * distance; }

private:
    Vector2 m_origin;
    Vector2 m_direction;
};

}  // namespace engine
