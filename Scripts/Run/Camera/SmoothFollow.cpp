/*
 * Moves the object toward its target plus offset without overshooting, by at most m_SmoothPosition
 * units per second. Both update hooks lead to Follow, and m_UseFixedUpdate lets just one of them
 * through.
 */
#include "Scripts/Run/Camera/SmoothFollow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Run {

void SmoothFollow::ResetPosition() {
    transform()->SetPositionAndRotation(engine::Vector3::zero, engine::Quaternion::identity);
}

void SmoothFollow::Follow() {
    if (m_Target) Move();
}

void SmoothFollow::Move() {
    const engine::Transform* target = m_Target.Get();
    if (!target) return;
    const float step = engine::Time::deltaTime() * m_SmoothPosition;
    const engine::Vector3 own = transform()->position();
    const engine::Vector3 t = target->position();
    // m_OnlyX wins when both flags are set, and the single-axis modes leave rotation alone.
    if (m_OnlyX) {
        transform()->SetPosition(
            engine::Vector3::MoveTowards(own, engine::Vector3(t.x + m_Offset.x, own.y, own.z), step));
    } else if (m_OnlyY) {
        transform()->SetPosition(
            engine::Vector3::MoveTowards(own, engine::Vector3(own.x, t.y + m_Offset.y, own.z), step));
    } else {
        transform()->SetPosition(engine::Vector3::MoveTowards(own, t + m_Offset, step));
        // The factor applies per call: 0.125 closes an eighth of the remaining angle each time.
        transform()->SetRotation(
            engine::Quaternion::Slerp(transform()->rotation(), target->rotation(), m_SmoothRotation));
    }
}

}  // namespace Run
