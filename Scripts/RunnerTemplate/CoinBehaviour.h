#pragma once
// A coin on the runner's way: the first trigger contact from the runner (a collider on the
// runner's object or below it) collects it: the coins are gained, the UI object instantiator
// bursts as many UI coins from here, the mesh hides, the particle plays and the coin's object
// goes one second later. A collected coin ignores every further contact.
#include <cstdint>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Hollowmere::RunnerTemplate {

class CoinBehaviour : public engine::Component {
public:
    static constexpr float kDestroyDelay = 1.0f;

    engine::Handle<engine::GameObject> m_Mesh;
    engine::Handle<engine::ParticleSystem> m_DestroyParticle;
    std::int32_t m_CoinValue = 1;
    float m_CollectedRotationSpeed = 1.0f;  // not read
    bool m_Collected = false;

    void OnTriggerEnter(engine::Collider& other) override;

    bool Collected() const { return m_Collected; }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Mesh", m_Mesh);
        v("m_DestroyParticle", m_DestroyParticle);
        v("m_CoinValue", m_CoinValue);
        v("m_CollectedRotationSpeed", m_CollectedRotationSpeed);
        v("m_Collected", m_Collected);
    }
};

}  // namespace Hollowmere::RunnerTemplate
