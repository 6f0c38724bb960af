#pragma once
// Spins its object about its own axes. Speed changes ease by m_DefaultChangeRotationSpeed per
// second, and the speed never falls below m_MinRotationSpeed.
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Run {

class Rotator : public engine::Component {
public:
    bool m_RotateAtStart = true;
    engine::Vector3 m_RotationAxis{1.0f, 1.0f, 1.0f};
    float m_DefaultRotationSpeed = 360.0f;
    float m_DefaultChangeRotationSpeed = 120.0f;
    float m_MinRotationSpeed = 120.0f;
    float m_CurrentSpeed = 0.0f;
    float m_TargetSpeed = 0.0f;

    void VisitFields(engine::FieldVisitor& v);

    void Start() override {
        if (m_RotateAtStart) m_TargetSpeed = m_DefaultRotationSpeed;
    }
    void Update() override;

    void Initialize() { m_TargetSpeed = m_DefaultRotationSpeed; }
    void SetRotationSpeed(float speed, bool instant) {
        m_TargetSpeed = speed;
        if (instant) m_CurrentSpeed = speed;
    }
    void ComputeRotationSpeed();
    void ClampRotationSpeed();
    void Rotate();
};

}  // namespace Run
