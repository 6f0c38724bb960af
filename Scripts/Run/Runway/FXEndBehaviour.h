#pragma once
// The end-of-level burst: m_PlayDelay seconds after it is enabled or asked to Play, its particle
// system plays with its children and the finish-line explosion sounds. A new request restarts
// the wait, so one burst follows the latest request instead of stacking up.
#include "engine/assets/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Run {

class FXEndBehaviour : public engine::Component {
public:
    float m_PlayDelay = 0.0f;
    engine::Handle<engine::ParticleSystem> m_ParticleSystem;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_PlayDelay", m_PlayDelay);
        v("m_ParticleSystem", m_ParticleSystem);
    }

    void OnEnable() override { Play(); }
    void Play();

private:
    engine::Routine CO_Play();

    engine::RoutineHandle m_Routine;
};

}  // namespace Run
