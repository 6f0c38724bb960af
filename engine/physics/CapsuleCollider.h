#pragma once
// A capsule along one local axis (`direction` 0 = x, 1 = y, 2 = z): `height` is the full length
// including the caps, scaled by that axis; `radius` is scaled by the larger of the other two.
// A height below twice the radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    Vector3 center() const { return m_Center; }
    void SetCenter(Vector3 value);
    float radius() const { return m_Radius; }
    void SetRadius(float value);
    float height() const { return m_Height; }
    void SetHeight(float value);
    int direction() const { return m_Direction; }
    // Outside 0-2: an error, the direction stays.
    void SetDirection(int value);

    void VisitFields(FieldVisitor& v);
    geometry::WorldShape BuildShape(const geometry::ShapeFrame& frame) const override;

private:
    Vector3 m_Center;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};

}  // namespace engine
