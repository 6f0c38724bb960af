/*
 * Keeps a sphere's local center and radius; each setter stores its value before calling
 * ShapeChanged, and BuildShape combines both fields with the given frame into a world shape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 value) {
    m_Center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    m_Radius = value;
    ShapeChanged();
}

geometry::WorldShape SphereCollider::BuildShape(const geometry::ShapeFrame& frame) const {
    return geometry::MakeSphere(frame, m_Center, m_Radius);
}

void SphereCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v("m_Center", m_Center);
    v("m_Radius", m_Radius);
}

}  // namespace engine
