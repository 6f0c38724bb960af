#pragma once
// The seam between the audio module and what makes sound.
//
// The module keeps every clock itself (a source's time, its end, pauses) and works out the final
// gain, pitch and stereo position of each voice; a device only plays voices as told. That keeps
// game logic identical whether a device plays for real (`openal`), records (`null`) or was never
// there (silent: the null device with recording off).
//
// Voice ids are chosen by the caller and never reused within a device's life. Calls for an id the
// device does not know are ignored.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

using VoiceId = std::uint32_t;

struct VoiceParams {
    float gain = 1.0f;   // linear, after volume, mixer group, listener volume and distance
    float pitch = 1.0f;  // playback rate, > 0
    float pan = 0.0f;    // stereo position, -1 left to 1 right
    bool loop = false;

    friend bool operator==(const VoiceParams&, const VoiceParams&) = default;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // "openal", "null", ...
    virtual std::string_view name() const = 0;

    // Starts voice on clip at frame offsetSamples; a voice already playing restarts there.
    virtual void Play(VoiceId voice, const AudioClip& clip, int offsetSamples, const VoiceParams& params) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Ends the voice and forgets its id.
    virtual void Stop(VoiceId voice) = 0;
    // The frame's changes have all been sent and it lasted `seconds`: a device that mixes on the
    // game's clock instead of a sound card's (file output) mixes that much now.
    virtual void RenderFrame(double /*seconds*/) {}
};

}  // namespace engine
