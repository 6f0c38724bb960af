/*
 * Keeps a capsule's local dimensions and axis, and builds its world shape from them on demand.
 * Each accepted setter call stores the value, then reports it through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 value) {
    m_Center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    m_Radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    m_Height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // Rejected values return before ShapeChanged, so the existing shape is not marked for
    // rebuilding.
    if (value < 0 || value > 2) {
        Log::Error("[Physics] CapsuleCollider.direction must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(value),
                   this);
        return;
    }
    m_Direction = value;
    ShapeChanged();
}

geometry::WorldShape CapsuleCollider::BuildShape(const geometry::ShapeFrame& frame) const {
    // A direction loaded from content is not checked by the setter; outside 0-2 falls back to y.
    const int dir = m_Direction >= 0 && m_Direction <= 2 ? m_Direction : 1;
    // The cast does no checking of its own, so dir must already be within 0 to 2; a stored 7, for
    // example, arrives here as 1.
    return geometry::MakeCapsule(frame, m_Center, m_Radius, m_Height, static_cast<geometry::CapsuleAxis>(dir));
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v("m_Center", m_Center);
    v("m_Radius", m_Radius);
    v("m_Height", m_Height);
    v("m_Direction", m_Direction);
}

}  // namespace engine
