/*
 * Stores a 2D box's size and builds its shape from that and the inherited offset.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 value) {
    m_Size = value;
    // Called after the assignment so the new size is already in place.
    ShapeChanged();
}

geometry2d::Shape2D BoxCollider2D::BuildShape(const Matrix4x4& localToWorld) const {
    return geometry2d::MakeBox2(localToWorld, m_Offset, m_Size);
}

void BoxCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v("m_Size", m_Size);
}

}  // namespace engine
