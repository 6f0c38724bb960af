/*
 * A runner contact starts the animations and the jump of the movable part, and the jump's
 * completion leads to OnAnimationEnd. That method stops what was started and plays the landing
 * feedback, so it has to run once the movement is over or when there is none.
 */
#include "Scripts/Run/Track/ContextualEvents.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Swoop/SwooperExtensions.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Run/Camera/CameraManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Run {

void ContextualEvents::VisitFields(engine::FieldVisitor& v) {
    DetectionBehaviour::VisitFields(v);
    v("m_MovablePart", m_MovablePart);
    v("m_Animations", m_Animations);
    v("m_EndPosition", m_EndPosition);
    v("m_AnimationJumpPower", m_AnimationJumpPower);
    v("m_AnimationDuration", m_AnimationDuration);
    v("m_AnimationCurve", m_AnimationCurve);
    v("m_LandShakeParameters", m_LandShakeParameters);
    v("m_EndAnimationFX", m_EndAnimationFX);
}

void ContextualEvents::CharacterDetection(CharacterModel&) {
    for (const auto& animation : m_Animations)
        if (Corvane::Swooper* s = animation.Get()) s->Play();
    engine::Transform* part = m_MovablePart.Get();
    const engine::Transform* end = m_EndPosition.Get();
    // With either transform missing there is nothing to move, so the landing follows at once and
    // stops the animations just started; its effect, shake and sound still play.
    if (!part || !end) {
        OnAnimationEnd();
        return;
    }
    // The completion callback captures this, so the component has to exist until the jump ends.
    engine::Tweens::Jump(part, end->position(), m_AnimationJumpPower, 1, m_AnimationDuration)
        .SetEase(m_AnimationCurve)
        .OnComplete([this] { OnAnimationEnd(); });
}

void ContextualEvents::OnAnimationEnd() {
    Corvane::SwooperExtensions::StopAll(m_Animations);
    if (engine::ParticleSystem* fx = m_EndAnimationFX.Get()) fx->Play();
    // A missing camera manager, shaker object or Shaker component skips only the shake; the sound
    // below still plays.
    if (const CameraManager* camera = CameraManager::Instance())
        if (const engine::Transform* shakerObject = camera->m_Shaker.Get())
            if (Corvane::Shaker* shaker = shakerObject->GetComponent<Corvane::Shaker>())
                shaker->Shake(m_LandShakeParameters);
    Corvane::AudioManager::Play(AudioEvents::Obstacle_Falling);
}

}  // namespace Run
