/*
 * Intersects a ray with a plane by solving Dot(normal, origin + t * direction) + distance == 0 for
 * t.
 */
#include "engine/math/Plane.h"

namespace engine {

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction(), m_normal);
    float ndot = -Vector3::Dot(ray.origin(), m_normal) - m_distance;
    if (Mathf::Approximately(vdot, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = ndot / vdot;
    // A ray starting exactly on the plane gives 0, so it counts as a miss.
    return enter > 0.0f;
}

}  // namespace engine
