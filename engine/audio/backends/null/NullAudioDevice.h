#pragma once
// A device without sound. It keeps the state of every voice and, when asked to, a list of every
// call it got, so tests can check what would have been heard. With recording off it is the
// silent device the module falls back to when no sound device can be opened.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct AudioDeviceCall {
    enum class Kind { Play, SetParams, Pause, Resume, Stop };
    Kind kind = Kind::Play;
    VoiceId voice = 0;
    std::string clip;       // Play only: the clip's name
    int offsetSamples = 0;  // Play only
    VoiceParams params;     // Play and SetParams
};

class NullAudioDevice final : public AudioDevice {
public:
    struct Voice {
        std::string clip;
        VoiceParams params;
        bool paused = false;
    };

    explicit NullAudioDevice(bool record = true) : m_record(record) {}

    std::string_view name() const override { return "null"; }
    void Play(VoiceId voice, const AudioClip& clip, int offsetSamples, const VoiceParams& params) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;

    // Empty when recording is off.
    const std::vector<AudioDeviceCall>& calls() const { return m_calls; }
    std::vector<AudioDeviceCall> CallsOf(AudioDeviceCall::Kind kind) const;
    void ClearCalls() { m_calls.clear(); }

    // Voices started and not stopped, by id.
    const std::map<VoiceId, Voice>& voices() const { return m_voices; }
    // nullptr when the voice is not live.
    const Voice* FindVoice(VoiceId voice) const;

private:
    void Record(AudioDeviceCall call);

    bool m_record;
    std::vector<AudioDeviceCall> m_calls;
    std::map<VoiceId, Voice> m_voices;
};

}  // namespace engine
