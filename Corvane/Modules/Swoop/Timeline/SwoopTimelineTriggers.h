#pragma once
// Clips that fire once as their sequence reaches them: an audio event ("Audio") and a particle
// effect ("Particle"), each 0.1 s long by default.
#include <memory>
#include <optional>
#include <string>

#include "Corvane/Modules/Swoop/Timeline/ISwoopTimelineClip.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timeline/PlayableAsset.h"

namespace Corvane {

// Plays the audio event m_AudioEvent (an AudioEvents value), not looped, at m_Pitch and at
// m_Volume (none: the event's own), without fade or delay.
class SwoopTimelineAudioTriggerBehaviour : public engine::PlayableBehaviour {
public:
    int m_AudioEvent = 0;
    float m_Pitch = 1.0f;
    std::optional<float> m_Volume;

    void OnBehaviourPlay(const engine::Playable& playable, const engine::FrameData& info) override;
};

class SwoopTimelineAudioTriggerClip : public engine::PlayableAsset, public ISwoopTimelineClip {
public:
    int m_AudioEvent = 0;
    float m_Pitch = 1.0f;
    bool m_HasVolume = false;  // m_Volume applies only when set
    float m_Volume = 1.0f;
    SwoopTimelineAudioTriggerBehaviour m_Template;

    std::unique_ptr<engine::PlayableBehaviour> CreatePlayable(const engine::IExposedPropertyTable& resolver,
                                                              engine::GameObject* owner) override;
    double defaultDuration() const override { return 0.1; }
    engine::ClipCaps clipCaps() const override { return engine::ClipCaps::Extrapolation; }
    std::string GetDisplayName() const override { return "Audio"; }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_AudioEvent", m_AudioEvent);
        v("m_Pitch", m_Pitch);
        v("m_HasVolume", m_HasVolume);
        v("m_Volume", m_Volume);
    }
};

// Stops the effect and its children, clearing their particles, when m_ClearBeforePlay is set,
// then plays it (with its children when m_IncludeChildren is set).
class SwoopTimelineParticleTriggerBehaviour : public engine::PlayableBehaviour {
public:
    engine::Handle<engine::ParticleSystem> m_ParticleSystem;
    bool m_IncludeChildren = true;
    bool m_ClearBeforePlay = true;

    void OnBehaviourPlay(const engine::Playable& playable, const engine::FrameData& info) override;
};

class SwoopTimelineParticleTriggerClip : public engine::PlayableAsset, public ISwoopTimelineClip {
public:
    engine::ExposedReference<engine::ParticleSystem> m_ParticleSystem;
    bool m_IncludeChildren = true;
    bool m_ClearBeforePlay = true;
    SwoopTimelineParticleTriggerBehaviour m_Template;

    std::unique_ptr<engine::PlayableBehaviour> CreatePlayable(const engine::IExposedPropertyTable& resolver,
                                                              engine::GameObject* owner) override;
    double defaultDuration() const override { return 0.1; }
    engine::ClipCaps clipCaps() const override { return engine::ClipCaps::Extrapolation; }
    std::string GetDisplayName() const override { return "Particle"; }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_ParticleSystem", m_ParticleSystem);
        v("m_IncludeChildren", m_IncludeChildren);
        v("m_ClearBeforePlay", m_ClearBeforePlay);
    }
};

}  // namespace Corvane
