/*
 * Moves the runner along z at a speed that climbs or falls linearly towards a target. ManualUpdate
 * changes the speed and ManualLateUpdate moves by it, so the caller has to run both. Speeds are
 * stored raw, and the library's multiplier is applied when the speed is read for movement.
 */
#include "Scripts/Run/Character/MoveForward.h"

#include <cmath>

#include "Scripts/Run/Level/Library.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Run {

float MoveForward::GetSpeedWithMultiplicator(float speed) {
    const Library* library = Library::Instance();
    return speed * (library ? library->m_ForwardSpeedMultiplicator : 1.0f);
}

void MoveForward::Initialization() {
    m_LastPos = transform()->position();
    const Library* library = Library::Instance();
    m_TargetForwardSpeed = library ? library->m_PlayerForwardSpeed : 0.0f;
    // The rate comes from the gap between current and target speed, so the target has to be set
    // first. From 0 to 10 over 2 seconds at multiplier 1, the rate is 5 per second.
    SetChangeForwardSpeedDuration(m_ChangeForwardSpeedDuration);
    m_CanMove = true;
}

void MoveForward::ResetForNewLevel() {
    m_LastPos = engine::Vector3::zero;
    m_TargetPos = engine::Vector3::zero;
    m_CurrentForwardSpeed = 0.0f;
    m_TargetForwardSpeed = 0.0f;
    m_CurrentSpeedToForwardSpeed = 0.0f;
    m_CanMove = false;
}

void MoveForward::SetChangeForwardSpeedDuration(float duration) {
    const float gap =
        std::fabs(GetSpeedWithMultiplicator(m_CurrentForwardSpeed) - GetSpeedWithMultiplicator(m_TargetForwardSpeed));
    // A zero duration means no ramp at all.
    m_CurrentSpeedToForwardSpeed = duration > 0.0f ? gap / duration : INFINITY;
}

// A change that is not instant climbs at the rate already stored; the rate is not worked out again
// here.
void MoveForward::SetForwardSpeed(float speed, bool instant) {
    m_TargetForwardSpeed = speed;
    if (instant) m_CurrentForwardSpeed = speed;
}

// Steps without overshooting: from 9.8 towards 10 with a step of 0.5, the sum 10.3 passes the
// target and 10 is returned. Within TOLERANCE the current speed stays as it is.
float MoveForward::UpdateForwardSpeed(float current, float target, float rate) {
    if (std::fabs(current - target) < TOLERANCE) return current;
    const float step = rate * engine::Time::deltaTime();
    if (current < target) return current + step >= target ? target : current + step;
    return current - step <= target ? target : current - step;
}

void MoveForward::ManualUpdate() {
    m_CurrentForwardSpeed =
        UpdateForwardSpeed(m_CurrentForwardSpeed, m_TargetForwardSpeed, m_CurrentSpeedToForwardSpeed);
}

float MoveForward::ManualLateUpdate() {
    if (!m_CanMove) return 0.0f;
    Move();
    // At speed 5 with target 10 this gives 0.5; a zero target gives 0 instead of a division by
    // zero.
    return m_TargetForwardSpeed != 0.0f ? m_CurrentForwardSpeed / m_TargetForwardSpeed : 0.0f;
}

void MoveForward::Move() {
    // The position is read fresh and only z changes, so sideways and vertical movement made
    // elsewhere is kept.
    engine::Vector3 p = transform()->position();
    m_TargetPos.z = p.z + CurrentForwardSpeed() * engine::Time::deltaTime();
    p.z = m_TargetPos.z;
    transform()->SetPosition(p);
    m_LastPos = p;
}

}  // namespace Run
