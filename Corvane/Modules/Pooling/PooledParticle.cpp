/*
 * Sets the stop action to Callback, so that a finished effect reaches OnParticleSystemStopped and
 * goes back to its pool; without a pool above, nothing happens.
 */
#include "Corvane/Modules/Pooling/PooledParticle.h"

#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

void PooledParticle::Awake() {
    if (auto* particles = GetComponent<engine::ParticleSystem>())
        particles->m_StopAction = engine::ParticleSystemStopAction::Callback;
}

void PooledParticle::OnParticleSystemStopped() {
    if (ObjectPool* pool = GetComponentInParent<ObjectPool>()) pool->PoolReturn(gameObject());
}

}  // namespace Corvane
