/*
 * Runs the delayed burst as one coroutine, whose handle Play keeps so that it can stop a pending
 * wait before starting another.
 */
#include "Scripts/Run/Runway/FXEndBehaviour.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/Game/Audio/AudioEvents.h"

namespace Run {

void FXEndBehaviour::Play() {
    if (m_Routine) StopCoroutine(m_Routine);
    m_Routine = StartCoroutine(CO_Play());
}

engine::Routine FXEndBehaviour::CO_Play() {
    co_await engine::WaitForSeconds(m_PlayDelay);
    if (engine::ParticleSystem* fx = m_ParticleSystem.Get()) fx->Play(true);
    // The sound does not depend on a particle system being set.
    Corvane::AudioManager::Play(AudioEvents::FinishLine_Explosion);
}

}  // namespace Run
