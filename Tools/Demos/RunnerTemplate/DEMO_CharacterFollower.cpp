/*
 * Trails a target by damping position and rotation separately, both measured against the pose that
 * Start records. The velocity members carry the damping from one frame to the next, so they must
 * persist between calls.
 */
#include "Tools/Demos/RunnerTemplate/DEMO_CharacterFollower.h"

#include "Corvane/Modules/Core/QuaternionExtensions.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace Hollowmere::Demos {

void DEMO_CharacterFollower::Start() {
    m_InitialRotation = transform()->localRotation();
    m_InitialOffset = transform()->localPosition();
}

void DEMO_CharacterFollower::LateUpdate() {
    const engine::Transform* target = m_Target.Get();
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    const engine::Quaternion targetRotation = target->rotation();
    // The inverse rotation brings the world offset into the target's axes. If the rest z is -5 and
    // the target advances 1 along its own z, the offset reads -6 and is eased back towards -5.
    const engine::Vector3 offset =
        engine::Quaternion::Inverse(targetRotation) * (transform()->position() - target->position());
    // Each axis needs its own velocity, which SmoothDamp updates in place; Infinity leaves the
    // speed uncapped.
    const engine::Vector3 damped(engine::Mathf::SmoothDamp(offset.x, m_InitialOffset.x, m_CurrentXMoveVelocity,
                                                           m_MoveXSmoothing, engine::Mathf::Infinity, dt),
                                 engine::Mathf::SmoothDamp(offset.y, m_InitialOffset.y, m_CurrentYMoveVelocity,
                                                           m_MoveYSmoothing, engine::Mathf::Infinity, dt),
                                 engine::Mathf::SmoothDamp(offset.z, m_InitialOffset.z, m_CurrentZMoveVelocity,
                                                           m_MoveZSmoothing, engine::Mathf::Infinity, dt));
    transform()->SetPosition(target->position() + targetRotation * damped);
    // The rest rotation stands on the right so that it applies within the target's frame and turns
    // with it.
    transform()->SetRotation(
        Corvane::QuaternionExtensions::SmoothDamp(transform()->rotation(), targetRotation * m_InitialRotation,
                                                  m_CurrentAngularVelocity, m_RotationSmoothing, dt));
}

}  // namespace Hollowmere::Demos
