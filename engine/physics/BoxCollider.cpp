/*
 * Stores a box's local centre and size and turns them into a world shape on request.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 value) {
    m_Center = value;
    // Must follow the assignment, because a registered collider notifies the physics world
    // immediately.
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    m_Size = value;
    ShapeChanged();
}

geometry::WorldShape BoxCollider::BuildShape(const geometry::ShapeFrame& frame) const {
    return geometry::MakeBox(frame, m_Center, m_Size);
}

void BoxCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v("m_Center", m_Center);
    v("m_Size", m_Size);
}

}  // namespace engine
