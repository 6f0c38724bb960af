#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 value) {
    m_Center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    m_Size = value;
    ShapeChanged();
}

geometry::WorldShape BoxCollider::BuildShape(const geometry::ShapeFrame& frame) const {
    return geometry::MakeBox(frame, m_Center, m_Size);
}

}  // namespace engine
