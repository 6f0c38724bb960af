#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      m_clip(other.m_clip),
      m_outputAudioMixerGroup(other.m_outputAudioMixerGroup),
      m_playOnAwake(other.m_playOnAwake),
      m_volume(other.m_volume),
      m_pitch(other.m_pitch),
      m_loop(other.m_loop),
      m_mute(other.m_mute),
      m_priority(other.m_priority),
      m_panStereo(other.m_panStereo),
      m_spatialBlend(other.m_spatialBlend),
      m_spread(other.m_spread),
      m_dopplerLevel(other.m_dopplerLevel),
      m_reverbZoneMix(other.m_reverbZoneMix),
      m_bypassEffects(other.m_bypassEffects),
      m_bypassListenerEffects(other.m_bypassListenerEffects),
      m_bypassReverbZones(other.m_bypassReverbZones),
      m_ignoreListenerPause(other.m_ignoreListenerPause),
      m_ignoreListenerVolume(other.m_ignoreListenerVolume),
      m_rolloffMode(other.m_rolloffMode),
      m_minDistance(other.m_minDistance),
      m_maxDistance(other.m_maxDistance),
      m_customRolloffCurve(other.m_customRolloffCurve),
      m_spatialBlendCurve(other.m_spatialBlendCurve),
      m_reverbZoneMixCurve(other.m_reverbZoneMixCurve),
      m_spreadCurve(other.m_spreadCurve) {}

AudioSystem* AudioSource::System() const {
    World* world = gameObject() ? gameObject()->world() : nullptr;
    return world ? world->FindService<AudioSystem>() : nullptr;
}

AudioSystem* AudioSource::PlayableSystem(const char* what) {
    World* world = gameObject() ? gameObject()->world() : nullptr;
    if (!world || !isActiveAndEnabled()) {
        Log::Warning(std::string("[Audio] ") + what + " on AudioSource '" + name() +
                         "': the source is disabled or its object is inactive",
                     this);
        return nullptr;
    }
    return &world->Service<AudioSystem>();
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == m_clip.Get()) return;
    if (AudioSystem* system = System()) system->StopMain(*this);
    m_clip = clip;
    m_pendingTime = 0.0f;
}

void AudioSource::Play() {
    if (AudioSystem* system = PlayableSystem("Play")) system->PlayMain(*this);
}

void AudioSource::PlayDelayed(float delay) {
    if (AudioSystem* system = PlayableSystem("PlayDelayed")) system->PlayMainDelayed(*this, delay != delay ? 0.0f : delay);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Error("[Audio] PlayOneShot on AudioSource '" + name() + "' was given no clip", this);
        return;
    }
    if (AudioSystem* system = PlayableSystem("PlayOneShot"))
        system->StartVoice(*this, *clip, 0.0, 0.0, true, volumeScale > 0.0f ? volumeScale : 0.0f);
}

void AudioSource::Stop() {
    if (AudioSystem* system = System()) system->StopAll(*this);
    m_pendingTime = 0.0f;
}

void AudioSource::Pause() {
    if (AudioSystem* system = System()) system->SetPausedAll(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* system = System()) system->SetPausedAll(*this, false);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = System();
    return system && system->IsPlaying(*this);
}

bool AudioSource::isVirtual() const {
    const AudioSystem* system = System();
    return system && system->IsVirtual(*this);
}

float AudioSource::time() const {
    const AudioSystem* system = System();
    const auto* main = system ? system->MainVoice(*this) : nullptr;
    return main ? static_cast<float>(main->time) : m_pendingTime;
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = clip();
    const float length = c ? c->length() : 0.0f;
    const float t = seconds != seconds ? 0.0f : (seconds < 0.0f ? 0.0f : (seconds > length ? length : seconds));
    if (AudioSystem* system = System()) system->Seek(*this, t);
    else m_pendingTime = t;
}

int AudioSource::timeSamples() const {
    const AudioClip* c = clip();
    if (!c) return 0;
    const AudioSystem* system = System();
    const auto* main = system ? system->MainVoice(*this) : nullptr;
    const double t = main ? main->time : static_cast<double>(m_pendingTime);
    const double frames = std::floor(t * static_cast<double>(c->frequency()) + 1e-6);
    return frames <= 0.0 ? 0 : (frames >= c->samples() ? c->samples() : static_cast<int>(frames));
}

void AudioSource::SetTimeSamples(int samples) {
    const AudioClip* c = clip();
    if (!c) return;
    const int clamped = samples < 0 ? 0 : (samples > c->samples() ? c->samples() : samples);
    const double t = static_cast<double>(clamped) / static_cast<double>(c->frequency());
    if (AudioSystem* system = System()) system->Seek(*this, t);
    else m_pendingTime = static_cast<float>(t);
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
    if (!clip) {
        Log::Error("[Audio] PlayClipAtPoint was given no clip");
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    source->Play();
    // The clip runs in unscaled time; the destroy delay is in scaled time.
    const float scale = Time::timeScale() > 0.01f ? Time::timeScale() : 0.01f;
    Destroy(go, clip->length() * scale);
}

void AudioSource::SetMinDistance(float value) { m_minDistance = value != value || value < 0.0f ? 0.0f : value; }

void AudioSource::SetMaxDistance(float value) {
    m_maxDistance = value != value ? minDistance() : (value < minDistance() ? minDistance() : value);
}

const AnimationCurve& AudioSource::GetCustomCurve(AudioSourceCurveType type) const {
    switch (type) {
        case AudioSourceCurveType::SpatialBlend: return m_spatialBlendCurve;
        case AudioSourceCurveType::ReverbZoneMix: return m_reverbZoneMixCurve;
        case AudioSourceCurveType::Spread: return m_spreadCurve;
        case AudioSourceCurveType::CustomRolloff:
        default: return m_customRolloffCurve;
    }
}

void AudioSource::SetCustomCurve(AudioSourceCurveType type, AnimationCurve curve) {
    switch (type) {
        case AudioSourceCurveType::SpatialBlend: m_spatialBlendCurve = std::move(curve); break;
        case AudioSourceCurveType::ReverbZoneMix: m_reverbZoneMixCurve = std::move(curve); break;
        case AudioSourceCurveType::Spread: m_spreadCurve = std::move(curve); break;
        case AudioSourceCurveType::CustomRolloff: m_customRolloffCurve = std::move(curve); break;
        default: Log::Error("[Audio] SetCustomCurve: unknown curve type", this); break;
    }
}

void AudioSource::OnEnable() {
    if (!m_playOnAwake || !clip()) return;
    if (World* world = gameObject()->world()) world->Service<AudioSystem>().PlayMain(*this);
}

void AudioSource::OnDisable() {
    if (AudioSystem* system = System()) system->StopAll(*this);
    m_velocityFrame = 0;
}

}  // namespace engine
