#pragma once
// A sound emitter on a GameObject.
//
// Playing:
// - Play starts the clip at `time` (0 unless set while stopped); on a playing source it starts
//   over from 0, on a paused one it resumes. PlayDelayed waits `delay` seconds of unscaled time
//   first (isPlaying is true while it waits). PlayOneShot plays a clip once beside the main one,
//   scaled by volumeScale, without touching `clip` or `time`; Stop, Pause and UnPause act on the
//   one-shots too.
// - `time` advances by unscaled time times pitch, from the frame after the one that started
//   it; a looping clip wraps, a non-looping one ends: isPlaying false, time 0.
// - isPlaying is true while the main clip or a one-shot plays (or waits to), false while paused
//   and once everything has ended. AudioListener.pause holds every source without
//   ignoreListenerPause: their time stands still but they still count as playing.
// - Play needs an enabled source on an active object (a warning otherwise); disabling the source
//   stops it, and with playOnAwake it plays again when enabled.
// - Muted sounds keep their clock; past the real voice limit the lowest-priority sounds go
//   virtual (silent, clock running) until there is room again.
//
// Level and place: gain = volume x one-shot scale x mixer group x AudioListener.volume x
// distance fade blended by spatialBlend (0 = 2D, 1 = fully 3D); pan blends panStereo with the
// side the sound is on from the listener (spread widens it); doppler shifts pitch by the
// relative speed of source and listener. Distances are in world units from the listener.
//
// Custom curves: CustomRolloff (gain over distance / maxDistance, used with Custom roll-off),
// SpatialBlend, Spread and ReverbZoneMix over the same axis replace the plain values while they
// hold keys.
//
// Settings outside their range are clamped: volume [0, 1], pitch [-3, 3], priority [0, 256]
// (0 most important), panStereo [-1, 1], spatialBlend [0, 1], spread [0, 360], dopplerLevel
// [0, 5], reverbZoneMix [0, 1.1], minDistance >= 0, maxDistance >= minDistance.
// reverbZoneMix and the bypass flags are kept for content and code that read them back; there
// are no reverb zones or effects to apply them to.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSystem;
class FieldVisitor;

// Numeric values are the ones content files store.
enum class AudioSourceCurveType : int { CustomRolloff = 0, SpatialBlend = 1, ReverbZoneMix = 2, Spread = 3 };

class AudioSource : public Component {
public:
    AudioSource() = default;
    // Copies the settings; a copy starts silent.
    AudioSource(const AudioSource& other) = default;

    AudioClip* clip() const { return m_Clip.Get(); }
    // A new clip stops what the source was playing.
    void SetClip(AudioClip* clip);
    AudioMixerGroup* outputAudioMixerGroup() const { return m_OutputAudioMixerGroup.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { m_OutputAudioMixerGroup = group; }

    void Play();
    void PlayDelayed(float delay);
    // A null clip is an error in the log.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // True while the sound plays but was left without a device voice (priority).
    bool isVirtual() const;

    // Seconds into the main clip (clamped to [0, length]); setting it on a playing source jumps.
    float time() const;
    void SetTime(float seconds);
    // The same in frames of the clip.
    int timeSamples() const;
    void SetTimeSamples(int samples);

    // Makes an object at position playing clip once, fully 3D, destroyed when the clip is over.
    static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1.0f);

    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool value) { m_PlayOnAwake = value; }
    float volume() const { return Clamped(m_Volume, 0.0f, 1.0f); }
    void SetVolume(float value) { m_Volume = Clamped(value, 0.0f, 1.0f); }
    float pitch() const { return Clamped(m_Pitch, -3.0f, 3.0f); }
    void SetPitch(float value) { m_Pitch = Clamped(value, -3.0f, 3.0f); }
    bool loop() const { return m_Loop; }
    void SetLoop(bool value) { m_Loop = value; }
    bool mute() const { return m_Mute; }
    void SetMute(bool value) { m_Mute = value; }
    int priority() const { return m_Priority < 0 ? 0 : (m_Priority > 256 ? 256 : m_Priority); }
    void SetPriority(int value) { m_Priority = value < 0 ? 0 : (value > 256 ? 256 : value); }
    float panStereo() const { return Clamped(m_PanStereo, -1.0f, 1.0f); }
    void SetPanStereo(float value) { m_PanStereo = Clamped(value, -1.0f, 1.0f); }
    float spatialBlend() const { return Clamped(m_SpatialBlend, 0.0f, 1.0f); }
    void SetSpatialBlend(float value) { m_SpatialBlend = Clamped(value, 0.0f, 1.0f); }
    float spread() const { return Clamped(m_Spread, 0.0f, 360.0f); }
    void SetSpread(float value) { m_Spread = Clamped(value, 0.0f, 360.0f); }
    float dopplerLevel() const { return Clamped(m_DopplerLevel, 0.0f, 5.0f); }
    void SetDopplerLevel(float value) { m_DopplerLevel = Clamped(value, 0.0f, 5.0f); }
    float reverbZoneMix() const { return Clamped(m_ReverbZoneMix, 0.0f, 1.1f); }
    void SetReverbZoneMix(float value) { m_ReverbZoneMix = Clamped(value, 0.0f, 1.1f); }
    bool bypassEffects() const { return m_BypassEffects; }
    void SetBypassEffects(bool value) { m_BypassEffects = value; }
    bool bypassListenerEffects() const { return m_BypassListenerEffects; }
    void SetBypassListenerEffects(bool value) { m_BypassListenerEffects = value; }
    bool bypassReverbZones() const { return m_BypassReverbZones; }
    void SetBypassReverbZones(bool value) { m_BypassReverbZones = value; }
    bool ignoreListenerPause() const { return m_IgnoreListenerPause; }
    void SetIgnoreListenerPause(bool value) { m_IgnoreListenerPause = value; }
    bool ignoreListenerVolume() const { return m_IgnoreListenerVolume; }
    void SetIgnoreListenerVolume(bool value) { m_IgnoreListenerVolume = value; }
    AudioRolloffMode rolloffMode() const { return m_RolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { m_RolloffMode = mode; }
    float minDistance() const { return m_MinDistance > 0.0f ? m_MinDistance : 0.0f; }
    void SetMinDistance(float value);
    float maxDistance() const { return m_MaxDistance > minDistance() ? m_MaxDistance : minDistance(); }
    void SetMaxDistance(float value);

    const AnimationCurve& GetCustomCurve(AudioSourceCurveType type) const;
    void SetCustomCurve(AudioSourceCurveType type, AnimationCurve curve);

    void OnEnable() override;
    void OnDisable() override;

    // The serialized fields, under their content names (m_Volume, m_Clip, ...).
    void VisitFields(FieldVisitor& visitor);

private:
    friend class AudioSystem;

    static float Clamped(float v, float lo, float hi) { return v != v ? lo : (v < lo ? lo : (v > hi ? hi : v)); }
    // The world's audio service; nullptr (with a warning) when the source cannot play now.
    AudioSystem* PlayableSystem(const char* what);
    AudioSystem* System() const;

    Handle<AudioClip> m_Clip;
    Handle<AudioMixerGroup> m_OutputAudioMixerGroup;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    int m_Priority = 128;
    float m_PanStereo = 0.0f;
    float m_SpatialBlend = 0.0f;
    float m_Spread = 0.0f;
    float m_DopplerLevel = 1.0f;
    float m_ReverbZoneMix = 1.0f;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    bool m_IgnoreListenerPause = false;
    bool m_IgnoreListenerVolume = false;
    AudioRolloffMode m_RolloffMode = AudioRolloffMode::Logarithmic;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    AnimationCurve m_CustomRolloffCurve = AnimationCurve{{0.0f, 1.0f}, {1.0f, 0.0f}};
    AnimationCurve m_SpatialBlendCurve;
    AnimationCurve m_ReverbZoneMixCurve;
    AnimationCurve m_SpreadCurve;

    // Run-time state: never stored, and a copy starts without it.
    struct Runtime {
        float pendingTime = 0.0f;  // `time` set while stopped: where the next Play starts
        VoiceId mainVoice = 0;
        Vector3 lastPosition;
        Vector3 velocity;
        std::uint64_t velocityFrame = 0;  // the audio frame lastPosition was taken in (0: none)

        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
    };
    Runtime m_run;
};

}  // namespace engine
