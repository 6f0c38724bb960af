/*
 * Pushes bodies inside a trigger with a force worked out anew on each call, so a changed angle or
 * strength counts from the next one.
 */
#include "Corvane/Widgets/Physics/WindZone2D.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody2D.h"

namespace Corvane {

using engine::Mathf;

engine::Vector2 WindZone2D::Force() const {
    // An angle of 90 with a strength of 5 gives about (0, 5), straight up.
    const float a = m_Angle * Mathf::Deg2Rad;
    return engine::Vector2(Mathf::Cos(a), Mathf::Sin(a)) * m_Strength;
}

void WindZone2D::OnTriggerStay2D(engine::Collider2D& other) {
    if (engine::Rigidbody2D* body = other.attachedRigidbody()) body->AddForce(Force());
}

void WindZone2D::VisitFields(engine::FieldVisitor& v) {
    v("m_Angle", m_Angle);
    v("m_Strength", m_Strength);
}

}  // namespace Corvane
