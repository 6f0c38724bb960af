/*
 * Pays out a coin on its first contact with the runner, then hides it and removes it after a
 * delay.
 */
#include "Scripts/RunnerTemplate/CoinBehaviour.h"

#include "Corvane/Widgets/SpriteBurst/UIObjectInstantiator.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/RunnerTemplate/RunnerBehaviour.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObjects.h"

namespace Hollowmere::RunnerTemplate {

void CoinBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (m_Collected || !other.GetComponentInParent<RunnerBehaviour>()) return;
    // Set before the payout, so a second runner collider cannot collect the same coin again.
    m_Collected = true;
    Coins::Gain(m_CoinValue);
    if (Corvane::UIObjectInstantiator* burst = Corvane::UIObjectInstantiator::Instance())
        burst->InstantiateObject(m_CoinValue, gameObject());
    if (engine::GameObject* mesh = m_Mesh.Get()) mesh->SetActive(false);
    if (engine::ParticleSystem* particle = m_DestroyParticle.Get()) particle->Play();
    // The delay keeps the object alive while its particle plays.
    engine::Destroy(gameObject(), kDestroyDelay);
}

}  // namespace Hollowmere::RunnerTemplate
