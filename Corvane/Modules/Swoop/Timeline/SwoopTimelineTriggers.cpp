/*
 * Builds and runs the one-shot triggers of a sequence. CreatePlayable copies the clip's template
 * and lays the clip's own settings over it, so each playable has its own state; OnBehaviourPlay
 * later acts on that copy alone. Bad content ends in a log line and no effect, and the sequence
 * goes on.
 */
#include "Corvane/Modules/Swoop/Timeline/SwoopTimelineTriggers.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Core/Debug.h"

namespace Corvane {

void SwoopTimelineAudioTriggerBehaviour::OnBehaviourPlay(const engine::Playable&, const engine::FrameData&) {
    // The event is stored as a plain integer, so it may match no current enum value; it is checked
    // before use.
    const auto name = AudioManager::IntToMainEnum(m_AudioEvent);
    if (!name) {
        Debug::LogWarning("[SwoopTimeline] No audio event of value " + std::to_string(m_AudioEvent));
        return;
    }
    AudioManager::Play(*name, false, m_Pitch, m_Volume, 0.0f, 0.0f);
}

std::unique_ptr<engine::PlayableBehaviour> SwoopTimelineAudioTriggerClip::CreatePlayable(
    const engine::IExposedPropertyTable&, engine::GameObject*) {
    auto b = std::make_unique<SwoopTimelineAudioTriggerBehaviour>(m_Template);
    b->m_AudioEvent = m_AudioEvent;
    b->m_Pitch = m_Pitch;
    // An unticked volume becomes an empty optional, not 1.0, so that Play can tell "use the
    // event's own" from "full volume".
    b->m_Volume = m_HasVolume ? std::optional<float>(m_Volume) : std::nullopt;
    return b;
}

void SwoopTimelineParticleTriggerBehaviour::OnBehaviourPlay(const engine::Playable&, const engine::FrameData&) {
    engine::ParticleSystem* effect = m_ParticleSystem.Get();
    if (!effect) {
        Debug::LogError("[SwoopTimeline] No particle system specified");
        return;
    }
    // Clearing comes before Play, so a retrigger starts with no particles left from the last run.
    // It covers the children even when m_IncludeChildren is off.
    if (m_ClearBeforePlay) effect->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    effect->Play(m_IncludeChildren);
}

std::unique_ptr<engine::PlayableBehaviour> SwoopTimelineParticleTriggerClip::CreatePlayable(
    const engine::IExposedPropertyTable& resolver, engine::GameObject*) {
    auto b = std::make_unique<SwoopTimelineParticleTriggerBehaviour>(m_Template);
    b->m_ParticleSystem = m_ParticleSystem.Resolve(resolver);
    b->m_IncludeChildren = m_IncludeChildren;
    b->m_ClearBeforePlay = m_ClearBeforePlay;
    return b;
}

}  // namespace Corvane
