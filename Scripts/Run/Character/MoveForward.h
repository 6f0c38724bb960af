#pragma once
// The runner's forward motion along +z: a start-up ramp to the running speed, then every speed
// change is instant (cutting grass, flights).
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Run {

class MoveForward : public engine::Component {
public:
    static constexpr float TOLERANCE = 0.01f;

    float m_ChangeForwardSpeedDuration = 1.0f;

    void VisitFields(engine::FieldVisitor& v) { v("m_ChangeForwardSpeedDuration", m_ChangeForwardSpeedDuration); }

    void Initialization();
    void SetForwardSpeed(float speed, bool instant);
    void SetChangeForwardSpeedDuration(float duration);
    void ManualUpdate();
    static float UpdateForwardSpeed(float current, float target, float rate);
    // Moves when motion is on; the animation speed (current over target, raw), 0 standing.
    float ManualLateUpdate();
    void Move();
    void StopMove() { m_CanMove = false; }
    void ActiveMove() { m_CanMove = true; }
    static float GetSpeedWithMultiplicator(float speed);
    // Standing, as on a fresh runner: the next run ramps up from 0 again.
    void ResetForNewLevel();

    float CurrentForwardSpeed() const { return GetSpeedWithMultiplicator(m_CurrentForwardSpeed); }
    float RawCurrentForwardSpeed() const { return m_CurrentForwardSpeed; }
    float TargetForwardSpeed() const { return m_TargetForwardSpeed; }
    float Rate() const { return m_CurrentSpeedToForwardSpeed; }
    bool CanMove() const { return m_CanMove; }

private:
    engine::Vector3 m_LastPos;
    engine::Vector3 m_TargetPos;
    float m_CurrentForwardSpeed = 0.0f;
    float m_TargetForwardSpeed = 0.0f;
    float m_CurrentSpeedToForwardSpeed = 0.0f;
    bool m_CanMove = false;
};

}  // namespace Run
