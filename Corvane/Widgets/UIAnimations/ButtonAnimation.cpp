/*
 * Plays the button highlight as a set of tweens that are all created at once and spaced out by
 * their delays. Enabling hides the shine and queues PlaySequence under kSequenceCall; PlaySequence
 * creates the tweens and, when looping, queues itself again under the same name. Disabling cancels
 * that call and kills the tweens on the shine, the sparkle and the button.
 */
#include "Corvane/Widgets/UIAnimations/ButtonAnimation.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Corvane {

void ButtonAnimation::VisitFields(engine::FieldVisitor& v) {
    v("m_DelayBetweenLoop", m_DelayBetweenLoop);
    v("m_DelayBeforeStart", m_DelayBeforeStart);
    v("m_ShouldLoop", m_ShouldLoop);
    v("m_ShinyEffectDuration", m_ShinyEffectDuration);
    v("m_SparkleRotationSpeed", m_SparkleRotationSpeed);
    v("m_SparkleRotationTime", m_SparkleRotationTime);
    v("m_SparkleSizeToReach", m_SparkleSizeToReach);
    v("m_SparkleApparitionDelay", m_SparkleApparitionDelay);
    v("m_ButtonBumpScaleFactor", m_ButtonBumpScaleFactor);
    v("m_StartButtonScale", m_StartButtonScale);
    v("m_ButtonBumpTiming", m_ButtonBumpTiming);
    v("m_ShinyEffect", m_ShinyEffect);
    v("m_Sparkle", m_Sparkle);
    v("m_StartPos", m_StartPos);
    v("m_EndPos", m_EndPos);
}

void ButtonAnimation::OnEnable() {
    if (engine::GameObject* shine = m_ShinyEffect.Get()) shine->SetActive(false);
    InvokeCallback(
        kSequenceCall, [this] { PlaySequence(); }, m_DelayBeforeStart);
}

void ButtonAnimation::OnDisable() {
    if (engine::GameObject* shine = m_ShinyEffect.Get()) engine::Tweens::Kill(shine->transform());
    if (engine::GameObject* sparkle = m_Sparkle.Get()) engine::Tweens::Kill(sparkle->transform());
    engine::Tweens::Kill(transform());
    CancelInvoke(kSequenceCall);
}

// With the default fields this is 1.0 + 0.5 + 0 + 3 * 0.1 = 1.8 s.
float ButtonAnimation::LoopPeriod() const {
    return m_ShinyEffectDuration + m_SparkleApparitionDelay + m_DelayBetweenLoop + 3.0f * m_ButtonBumpTiming;
}

void ButtonAnimation::PlaySequence() {
    using engine::Tweens::Scale;
    const float T = m_ButtonBumpTiming;
    const float A = m_SparkleApparitionDelay;
    const engine::Vector3 rest = m_StartButtonScale;
    const engine::Vector3 bumped = rest * m_ButtonBumpScaleFactor;

    if (engine::GameObject* shine = m_ShinyEffect.Get()) {
        shine->SetActive(true);
        // The shine has to be at the start position before Move is created, as the sweep runs from
        // wherever it stands.
        if (const engine::GameObject* start = m_StartPos.Get())
            shine->transform()->SetPosition(start->transform()->position());
        if (const engine::GameObject* end = m_EndPos.Get())
            engine::Tweens::Move(shine->transform(), end->transform()->position(), m_ShinyEffectDuration);
    }

    engine::Transform* button = transform();
    // Delays count from now, not from the previous tween: with T = 0.1 these start at 0, 0.1, 0.2
    // and 0.3 s, and the button is back at rest at 0.4 s.
    Scale(button, bumped, T);
    Scale(button, rest, T).SetDelay(T);
    Scale(button, bumped, T).SetDelay(2.0f * T);
    Scale(button, rest, T).SetDelay(3.0f * T);

    if (engine::GameObject* sparkle = m_Sparkle.Get()) {
        engine::Transform* s = sparkle->transform();
        // Undoes the angle left by the previous loop's spin.
        s->SetRotation(engine::Quaternion::identity);
        engine::Tweens::Rotate(s, engine::Vector3(0.0f, 0.0f, m_SparkleRotationSpeed), m_SparkleRotationTime)
            .SetDelay(A + 3.0f * T);
        // With A = 0.5 and T = 0.1 the growth runs from 0.8 to 1.3 s, and the shrink takes over at
        // 1.3 s.
        Scale(s, m_SparkleSizeToReach, 0.5f).SetDelay(A + 3.0f * T);
        Scale(s, engine::Vector3::zero, 0.5f).SetDelay(2.0f * A + 3.0f * T);
    }

    if (m_ShouldLoop)
        InvokeCallback(
            kSequenceCall, [this] { PlaySequence(); }, LoopPeriod());
}

}  // namespace Corvane
