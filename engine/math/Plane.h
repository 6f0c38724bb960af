#pragma once
// Planes as a unit normal and a signed distance: points p with Dot(normal, p) + distance == 0.
// The positive side is the one the normal points to.
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Plane {
public:
    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint) { SetNormalAndPosition(inNormal, inPoint); }
    Plane(Vector3 inNormal, float d) : m_normal(inNormal.normalized()), m_distance(d) {}
    // Through three points; the normal follows Cross(b - a, c - a).
    Plane(Vector3 a, Vector3 b, Vector3 c) { Set3Points(a, b, c); }

    Vector3 normal() const { return m_normal; }
    float distance() const { return m_distance; }
    void SetNormal(Vector3 n) { m_normal = n.normalized(); }
    void SetDistance(float d) { m_distance = d; }

    void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) {
        m_normal = inNormal.normalized();
        m_distance = -Vector3::Dot(m_normal, inPoint);
    }
    void Set3Points(Vector3 a, Vector3 b, Vector3 c) {
        m_normal = Vector3::Cross(b - a, c - a).normalized();
        m_distance = -Vector3::Dot(m_normal, a);
    }
    void Flip() {
        m_normal = -m_normal;
        m_distance = -m_distance;
    }
    Plane flipped() const { return Plane(-m_normal, -m_distance); }
    void Translate(Vector3 translation) { m_distance += Vector3::Dot(m_normal, translation); }

    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(m_normal, point) + m_distance; }
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(Vector3 a, Vector3 b) const {
        float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    Vector3 ClosestPointOnPlane(Vector3 point) const { return point - m_normal * GetDistanceToPoint(point); }

    // True when the ray hits the plane in front of its origin. enter is the distance along the
    // ray: negative when the plane is behind, 0 when the ray runs parallel.
    bool Raycast(const Ray& ray, float& enter) const;

private:
    Vector3 m_normal;
    float m_distance = 0.0f;
};

}  // namespace engine
