#pragma once
// A looping highlight for an important button: two small bumps of the button, a shine that
// sweeps from m_StartPos to m_EndPos, and a sparkle that spins and grows in, then shrinks away.
// With T the bump timing and A the sparkle delay: bumps at 0, T, 2T and 3T; the sparkle grows
// from A + 3T and shrinks from 2A + 3T (0.5 s each); the next loop starts after the shine's
// duration + A + the loop delay + 3T.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class ButtonAnimation : public engine::Component {
public:
    static constexpr const char* kSequenceCall = "PlaySequence";

    float m_DelayBetweenLoop = 0.0f;
    float m_DelayBeforeStart = 0.0f;
    bool m_ShouldLoop = false;
    float m_ShinyEffectDuration = 1.0f;
    float m_SparkleRotationSpeed = 200.0f;
    float m_SparkleRotationTime = 1.0f;
    engine::Vector3 m_SparkleSizeToReach{1.0f, 1.0f, 1.0f};
    float m_SparkleApparitionDelay = 0.5f;
    float m_ButtonBumpScaleFactor = 1.02f;
    engine::Vector3 m_StartButtonScale{1.0f, 1.0f, 1.0f};
    float m_ButtonBumpTiming = 0.1f;
    engine::Handle<engine::GameObject> m_ShinyEffect;
    engine::Handle<engine::GameObject> m_Sparkle;
    engine::Handle<engine::GameObject> m_StartPos;
    engine::Handle<engine::GameObject> m_EndPos;

    void OnEnable() override;
    void OnDisable() override;

    void PlaySequence();
    // From the start of one sequence to the start of the next.
    float LoopPeriod() const;

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Corvane
