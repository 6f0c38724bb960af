/*
 * Moves the object by a capped step per frame towards its target plus an offset, and leaves it
 * alone while there is no target. The rotation is blended only when neither single-axis flag is
 * set.
 */
#include "Corvane/Widgets/Camera/SmoothFollow.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"

namespace Corvane::Widgets {

using engine::Vector3;

void SmoothFollow::ResetPosition() { transform()->SetPositionAndRotation(Vector3::zero, engine::Quaternion::identity); }

void SmoothFollow::Update() {
    const engine::Transform* target = m_Target.Get();
    if (!target) return;
    engine::Transform* self = transform();
    // Speed times frame time: 0.125 units per second over a 0.02 second frame allows 0.0025 units.
    const float step = engine::Time::deltaTime() * m_SmoothPosition;
    const Vector3 own = self->position();
    const Vector3 goal = target->position();
    if (m_OnlyX) {
        // The goal keeps the object's own y and z, so the whole step is spent along x.
        self->SetPosition(Vector3::MoveTowards(own, Vector3(goal.x + m_Offset.x, own.y, own.z), step));
    } else if (m_OnlyY) {
        self->SetPosition(Vector3::MoveTowards(own, Vector3(own.x, goal.y + m_Offset.y, own.z), step));
    } else {
        self->SetPosition(Vector3::MoveTowards(own, goal + m_Offset, step));
        // At 0.125, 87.5% of the turn is left after one frame and about 76.6% after two, if the
        // target holds still.
        self->SetRotation(engine::Quaternion::Slerp(self->rotation(), target->rotation(), m_SmoothRotation));
    }
}

void SmoothFollow::VisitFields(engine::FieldVisitor& v) {
    v("m_Target", m_Target);
    v("m_SmoothPosition", m_SmoothPosition);
    v("m_SmoothRotation", m_SmoothRotation);
    v("m_Offset", m_Offset);
    v("m_OnlyY", m_OnlyY);
    v("m_OnlyX", m_OnlyX);
}

}  // namespace Corvane::Widgets
