#pragma once
// From a source's settings and where it and the listener are to what a device is told: final
// gain, pitch and stereo position. Pure, so the numbers can be checked without a device.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

struct ListenerFrame {
    Vector3 position;
    Vector3 right = Vector3::right;
    Vector3 velocity;
    float volume = 1.0f;  // AudioListener.volume
};

struct SourceFrame {
    Vector3 position;
    Vector3 velocity;
    float volume = 1.0f;
    float volumeScale = 1.0f;  // of a one-shot
    float mixerGain = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool ignoreListenerVolume = false;
    float panStereo = 0.0f;
    float spatialBlend = 0.0f;
    float spread = 0.0f;  // degrees
    float dopplerLevel = 1.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    const AnimationCurve* rolloffCurve = nullptr;       // Custom mode
    const AnimationCurve* spatialBlendCurve = nullptr;  // over distance / maxDistance, when set
    const AnimationCurve* spreadCurve = nullptr;        // 0..1 of 360 degrees, when set
    bool loop = false;
};

inline constexpr float kSpeedOfSound = 343.3f;

VoiceParams MixVoice(const SourceFrame& source, const ListenerFrame& listener);

}  // namespace engine::detail
