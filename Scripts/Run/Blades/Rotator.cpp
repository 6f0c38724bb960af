/*
 * Each frame eases the speed toward its target, raises it to the minimum and turns the object by
 * the result. The three steps share m_CurrentSpeed and must keep this order, so that the turn uses
 * a speed already clamped.
 */
#include "Scripts/Run/Blades/Rotator.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Run {

void Rotator::VisitFields(engine::FieldVisitor& v) {
    v("m_RotateAtStart", m_RotateAtStart);
    v("m_RotationAxis", m_RotationAxis);
    v("m_DefaultRotationSpeed", m_DefaultRotationSpeed);
    v("m_DefaultChangeRotationSpeed", m_DefaultChangeRotationSpeed);
    v("m_MinRotationSpeed", m_MinRotationSpeed);
    v("m_CurrentSpeed", m_CurrentSpeed);
    v("m_TargetSpeed", m_TargetSpeed);
}

void Rotator::Update() {
    ComputeRotationSpeed();
    ClampRotationSpeed();
    Rotate();
}

void Rotator::ComputeRotationSpeed() {
    m_CurrentSpeed = engine::Mathf::MoveTowards(m_CurrentSpeed, m_TargetSpeed,
                                                m_DefaultChangeRotationSpeed * engine::Time::deltaTime());
}

void Rotator::ClampRotationSpeed() {
    // With the default minimum of 120, a target of 0 still leaves the object turning at 120.
    if (m_CurrentSpeed < m_MinRotationSpeed) m_CurrentSpeed = m_MinRotationSpeed;
}

// The axis is not normalised: (1, 1, 1) at speed 360 turns 360 per second on each axis.
void Rotator::Rotate() { transform()->Rotate(m_RotationAxis * (m_CurrentSpeed * engine::Time::deltaTime())); }

}  // namespace Run
