#pragma once
// For particle-effect templates in a pool: when the effect's particles have all died, the copy
// gives itself back to the nearest pool on its object or above it.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace Corvane {

class PooledParticle : public engine::Component {
public:
    using RequiredComponents = engine::RequireComponents<engine::ParticleSystem>;

    // Makes the particle system report its stop to the components of this object.
    void Awake() override;
    void OnParticleSystemStopped() override;
};

}  // namespace Corvane
