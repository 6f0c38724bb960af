#pragma once
// Real sound through OpenAL Soft.
//
// Each voice is one OpenAL source playing a buffer made from its clip (uploaded once per clip and
// revision, freed when no voice uses it and the clip is gone or has changed). Distance, doppler
// and mixing are worked out by the module; OpenAL only gets the final gain, pitch and a stereo
// position (mono clips are placed on a half circle in front of the listener; stereo clips play
// as they are).
//
// With `waveFile` set, no sound card is used: the mix is rendered on a loopback device, as much of
// it as each frame lasted (RenderFrame), into that WAV file (32-bit float). The file follows the
// game's clock, not the wall clock, so a headless run is not slowed down and the same run gives
// the same file. The file is complete once the device is closed.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct OpenALSettings {
    std::string deviceName;  // empty: the system's default output
    std::string waveFile;    // non-empty: render into this WAV file instead of a sound card
    int waveFrequency = 48000;
    int waveChannels = 2;  // 1 or 2
};

class OpenALDevice final : public AudioDevice {
public:
    // nullptr, with the reason in error, when no device can be opened.
    static std::unique_ptr<OpenALDevice> Open(const OpenALSettings& settings, std::string& error);
    ~OpenALDevice() override;

    std::string_view name() const override { return "openal"; }
    void Play(VoiceId voice, const AudioClip& clip, int offsetSamples, const VoiceParams& params) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void RenderFrame(double seconds) override;

    // The output's sample rate.
    int frequency() const;

    struct Impl;

private:
    explicit OpenALDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
