#pragma once
// Pulls a particle system's particles to a target; a particle that arrives dies, and once all
// of them have arrived the component switches itself off.
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run {

class ParticleToTarget : public engine::Component {
public:
    engine::Handle<engine::Transform> m_Target;
    float m_MoveSpeed = 10.0f;
    float m_DistanceMin = 0.1f;
    engine::Handle<engine::ParticleSystem> m_System;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Target", m_Target);
        v("m_MoveSpeed", m_MoveSpeed);
        v("m_DistanceMin", m_DistanceMin);
        v("m_System", m_System);
    }

    void SetTarget(engine::Transform* target) { m_Target = target; }

    void Start() override;
    void Update() override;

private:
    // Room for one particle, as made: one particle moves per frame.
    std::vector<engine::Particle> m_Particles = std::vector<engine::Particle>(1);
    int m_Count = 0;
    int m_DestroyCount = 0;
};

}  // namespace Run
