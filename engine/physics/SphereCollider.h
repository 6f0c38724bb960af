#pragma once
// A sphere: `center` in local space, `radius` scaled by the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 center() const { return m_Center; }
    void SetCenter(Vector3 value);
    float radius() const { return m_Radius; }
    void SetRadius(float value);

    void VisitFields(FieldVisitor& v);
    geometry::WorldShape BuildShape(const geometry::ShapeFrame& frame) const override;

private:
    Vector3 m_Center;
    float m_Radius = 0.5f;
};

}  // namespace engine
