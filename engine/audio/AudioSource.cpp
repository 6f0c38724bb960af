/*
 * Turns calls on a sound emitter into requests to its world's audio service, which owns the voices
 * that actually play. The component itself holds only settings and a small run-time record: the id
 * of its main voice and a pending start time, used while there is no main voice. Starting a sound
 * needs an enabled source on an active object. Stopping, pausing and queries merely look the
 * service up and do nothing, or answer from the pending time, when it isn't there. Setters and
 * getters both clamp, because loading writes the fields directly.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

AudioSystem* AudioSource::System() const {
    World* world = gameObject() ? gameObject()->world() : nullptr;
    return world ? world->FindService<AudioSystem>() : nullptr;
}

// Unlike System, this goes through Service, which makes the audio service on first use, so the
// first sound played can bring it into being.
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
    // Setting the same clip again leaves playback and position alone.
    if (clip == m_Clip.Get()) return;
    // Ends only the main voice, so one-shots already started from this source play on. The pending
    // time goes too, since it was a position in the old clip.
    if (AudioSystem* system = System()) system->StopMain(*this);
    m_Clip = clip;
    m_run.pendingTime = 0.0f;
}

void AudioSource::Play() {
    if (AudioSystem* system = PlayableSystem("Play")) system->PlayMain(*this);
}

void AudioSource::PlayDelayed(float delay) {
    if (AudioSystem* system = PlayableSystem("PlayDelayed"))
        system->PlayMainDelayed(*this, delay != delay ? 0.0f : delay);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Error("[Audio] PlayOneShot on AudioSource '" + name() + "' was given no clip", this);
        return;
    }
    // The new voice's id is not kept, so the main clip and its time stay untouched; Stop and Pause
    // reach it later through its owner. A negative or NaN volumeScale becomes 0.
    if (AudioSystem* system = PlayableSystem("PlayOneShot"))
        system->StartVoice(*this, *clip, 0.0, 0.0, true, volumeScale > 0.0f ? volumeScale : 0.0f);
}

void AudioSource::Stop() {
    if (AudioSystem* system = System()) system->StopAll(*this);
    // StopAll clears this as well; the line matters when there is no service, so that a time set
    // earlier is still forgotten.
    m_run.pendingTime = 0.0f;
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
    // One-shots have no say here: without a main voice the answer is the pending time, even while
    // a one-shot sounds.
    const auto* main = system ? system->MainVoice(*this) : nullptr;
    return main ? static_cast<float>(main->time) : m_run.pendingTime;
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = clip();
    const float length = c ? c->length() : 0.0f;
    // NaN becomes 0, and with no clip the length is 0, so any value ends up as 0. On a 2 s clip, 5
    // gives 2 and -1 gives 0.
    const float t = seconds != seconds ? 0.0f : (seconds < 0.0f ? 0.0f : (seconds > length ? length : seconds));
    if (AudioSystem* system = System())
        system->Seek(*this, t);
    else
        m_run.pendingTime = t;
}

int AudioSource::timeSamples() const {
    const AudioClip* c = clip();
    if (!c) return 0;
    const AudioSystem* system = System();
    const auto* main = system ? system->MainVoice(*this) : nullptr;
    const double t = main ? main->time : static_cast<double>(m_run.pendingTime);
    // The small addend absorbs rounding in the product: 440.9999999 still counts as frame 441
    // instead of dropping to 440. The result is then held within 0 and the clip's frame count.
    const double frames = std::floor(t * static_cast<double>(c->frequency()) + 1e-6);
    return frames <= 0.0 ? 0 : (frames >= c->samples() ? c->samples() : static_cast<int>(frames));
}

void AudioSource::SetTimeSamples(int samples) {
    const AudioClip* c = clip();
    // Without a clip there is no frequency to convert with, so the call is ignored. Otherwise
    // frame 22050 at 44100 Hz becomes 0.5 s.
    if (!c) return;
    const int clamped = samples < 0 ? 0 : (samples > c->samples() ? c->samples() : samples);
    const double t = static_cast<double>(clamped) / static_cast<double>(c->frequency());
    if (AudioSystem* system = System())
        system->Seek(*this, t);
    else
        m_run.pendingTime = static_cast<float>(t);
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
    if (!clip) {
        Log::Error("[Audio] PlayClipAtPoint was given no clip");
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    // The new source has playOnAwake set but no clip yet, so an OnEnable run from here starts
    // nothing; the explicit Play below does, once clip, blend and volume are in place.
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    source->Play();
    // The clip runs in unscaled time; the destroy delay is in scaled time.
    const float scale = Time::timeScale() > 0.01f ? Time::timeScale() : 0.01f;
    // A 2 s clip at time scale 0.5 gets a delay of 1 scaled second, which takes 2 real ones. The
    // floor of 0.01 keeps the delay above zero when the game is paused.
    Destroy(go, clip->length() * scale);
}

// The stored maximum is not touched: with a minimum of 10 and a stored maximum of 5, maxDistance()
// reports 10.
void AudioSource::SetMinDistance(float value) { m_MinDistance = value != value || value < 0.0f ? 0.0f : value; }

void AudioSource::SetMaxDistance(float value) {
    m_MaxDistance = value != value ? minDistance() : (value < minDistance() ? minDistance() : value);
}

const AnimationCurve& AudioSource::GetCustomCurve(AudioSourceCurveType type) const {
    switch (type) {
        case AudioSourceCurveType::SpatialBlend: return m_SpatialBlendCurve;
        case AudioSourceCurveType::ReverbZoneMix: return m_ReverbZoneMixCurve;
        case AudioSourceCurveType::Spread: return m_SpreadCurve;
        case AudioSourceCurveType::CustomRolloff:
        // An unknown type reads as the roll-off curve, while SetCustomCurve logs an error and
        // drops the curve. The reference points into this source.
        default: return m_CustomRolloffCurve;
    }
}

void AudioSource::SetCustomCurve(AudioSourceCurveType type, AnimationCurve curve) {
    switch (type) {
        case AudioSourceCurveType::SpatialBlend: m_SpatialBlendCurve = std::move(curve); break;
        case AudioSourceCurveType::ReverbZoneMix: m_ReverbZoneMixCurve = std::move(curve); break;
        case AudioSourceCurveType::Spread: m_SpreadCurve = std::move(curve); break;
        case AudioSourceCurveType::CustomRolloff: m_CustomRolloffCurve = std::move(curve); break;
        default: Log::Error("[Audio] SetCustomCurve: unknown curve type", this); break;
    }
}

// Values pass through raw, so a loaded one may be out of range until its getter clamps it. The
// strings are the names content is stored under and must not change with the members. m_run is
// left out on purpose of being run-time state.
void AudioSource::VisitFields(FieldVisitor& v) {
    v("m_Clip", m_Clip);
    v("m_OutputAudioMixerGroup", m_OutputAudioMixerGroup);
    v("m_PlayOnAwake", m_PlayOnAwake);
    v("m_Volume", m_Volume);
    v("m_Pitch", m_Pitch);
    v("m_Loop", m_Loop);
    v("m_Mute", m_Mute);
    v("m_Priority", m_Priority);
    v("m_PanStereo", m_PanStereo);
    v("m_SpatialBlend", m_SpatialBlend);
    v("m_Spread", m_Spread);
    v("m_DopplerLevel", m_DopplerLevel);
    v("m_ReverbZoneMix", m_ReverbZoneMix);
    v("m_BypassEffects", m_BypassEffects);
    v("m_BypassListenerEffects", m_BypassListenerEffects);
    v("m_BypassReverbZones", m_BypassReverbZones);
    v("m_IgnoreListenerPause", m_IgnoreListenerPause);
    v("m_IgnoreListenerVolume", m_IgnoreListenerVolume);
    v("m_RolloffMode", m_RolloffMode);
    v("m_MinDistance", m_MinDistance);
    v("m_MaxDistance", m_MaxDistance);
    v("m_CustomRolloffCurve", m_CustomRolloffCurve);
    v("m_SpatialBlendCurve", m_SpatialBlendCurve);
    v("m_ReverbZoneMixCurve", m_ReverbZoneMixCurve);
    v("m_SpreadCurve", m_SpreadCurve);
}

void AudioSource::OnEnable() {
    if (!m_PlayOnAwake || !clip()) return;
    // Goes straight to the service, without the warning PlayableSystem gives.
    if (World* world = gameObject()->world()) world->Service<AudioSystem>().PlayMain(*this);
}

void AudioSource::OnDisable() {
    if (AudioSystem* system = System()) system->StopAll(*this);
    // Zero marks the last position as unknown, so a source moved between disabling and enabling
    // doesn't get a false burst of speed, and with it doppler, in its first frame.
    m_run.velocityFrame = 0;
}

}  // namespace engine
