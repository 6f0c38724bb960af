#pragma once
// Scripted scenery: when the runner passes, a part of the set jumps to its end point; on landing
// the animations stop, an effect plays, the camera shakes and a fall sounds.
#include <vector>

#include "Corvane/Modules/Swoop/Swooper.h"
#include "Corvane/Widgets/Shaker/Shaker.h"
#include "Scripts/Run/Track/DetectionBehaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace Run {

class ContextualEvents : public DetectionBehaviour {
public:
    engine::Handle<engine::Transform> m_MovablePart;
    std::vector<engine::Handle<Corvane::Swooper>> m_Animations;
    engine::Handle<engine::Transform> m_EndPosition;
    float m_AnimationJumpPower = 1.0f;
    float m_AnimationDuration = 1.0f;
    engine::AnimationCurve m_AnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Corvane::ShakeParameters m_LandShakeParameters;
    engine::Handle<engine::ParticleSystem> m_EndAnimationFX;

    void VisitFields(engine::FieldVisitor& v);

    void CharacterDetection(CharacterModel& character) override;
    void OnAnimationEnd();
};

}  // namespace Run
