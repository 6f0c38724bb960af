/*
 * Steers live particles by copying them out of the system, moving the copies and writing them back
 * each frame. Without a system, Start disables the component.
 */
#include "Scripts/Run/Effects/ParticleToTarget.h"

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Run {

void ParticleToTarget::Start() {
    if (!m_System) m_System = GetComponent<engine::ParticleSystem>();
    if (!m_System) {
        SetEnabled(false);
        return;
    }
    m_System->Play();
}

void ParticleToTarget::Update() {
    engine::ParticleSystem* system = m_System.Get();
    const engine::Transform* target = m_Target.Get();
    if (!system || !target) return;
    m_Count = system->GetParticles(m_Particles);
    const engine::Vector3 goal = target->position();
    for (int i = 0; i < m_Count; ++i) {
        engine::Particle& p = m_Particles[static_cast<std::size_t>(i)];
        // MoveTowards stops at the goal instead of overshooting: at speed 10 and a 0.02 s frame, a
        // step is at most 0.2 units.
        p.position = engine::Vector3::MoveTowards(p.position, goal, m_MoveSpeed * engine::Time::deltaTime());
        if (engine::Vector3::Distance(p.position, goal) < m_DistanceMin) {
            p.remainingLifetime = 0.0f;
            ++m_DestroyCount;
        }
    }
    // The moves and the zeroed lifetimes take effect here, when the copies are written back.
    system->SetParticles(m_Particles, m_Count);
    if (m_DestroyCount >= m_Count) {
        m_DestroyCount = 0;
        SetEnabled(false);
    }
}

}  // namespace Run
