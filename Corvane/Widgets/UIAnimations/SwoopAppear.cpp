/*
 * Restarts the scale tween on each enable and, with m_PlaySound set, plays the sound at once or
 * queues it for the same m_Delay as the tween.
 */
#include "Corvane/Widgets/UIAnimations/SwoopAppear.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Corvane {

void SwoopAppear::VisitFields(engine::FieldVisitor& v) {
    v("m_Duration", m_Duration);
    v("m_Delay", m_Delay);
    v("m_FinalScale", m_FinalScale);
    v("m_StartScale", m_StartScale);
    v("m_PlaySound", m_PlaySound);
    v("m_AudioEvent", m_AudioEvent);
    v("m_Pitch", m_Pitch);
}

void SwoopAppear::OnEnable() {
    engine::Transform* t = transform();
    // A tween from an earlier enable may still be running, since OnDisable only cancels the sound;
    // left alive, it would compete with the new one for the scale.
    engine::Tweens::Kill(t);
    t->SetLocalScale(m_StartScale);
    engine::Tweens::Scale(t, m_FinalScale, m_Duration).SetEase(engine::Ease::OutBack).SetDelay(m_Delay);
    if (!m_PlaySound) return;
    if (m_Delay > 0.0f)
        InvokeCallback(
            "PlaySound", [this] { PlaySound(); }, m_Delay);
    else
        PlaySound();
}

// Shown again later, the object pops in from the start; a sound still waiting is dropped.
void SwoopAppear::OnDisable() { CancelInvoke("PlaySound"); }

void SwoopAppear::PlaySound() {
    // An id that maps to no audio event plays nothing.
    if (const auto name = AudioManager::IntToMainEnum(m_AudioEvent))
        AudioManager::Play(*name, false, m_Pitch, std::nullopt, 0.0f, 0.0f);
}

}  // namespace Corvane
