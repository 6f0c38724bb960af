/*
 * Imitates a sound device by keeping a map of live voices and, if asked, a log of the calls.
 * Methods change the map first and then pass the call to Record, which drops it when recording is
 * off. Apart from Play, a call for a voice that is not live changes nothing and is not logged.
 */
#include "engine/audio/backends/null/NullAudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void NullAudioDevice::Record(AudioDeviceCall call) {
    if (m_record) m_calls.push_back(std::move(call));
}

void NullAudioDevice::Play(VoiceId voice, const AudioClip& clip, int offsetSamples, const VoiceParams& params) {
    // Playing on a live id replaces its entry, so a paused voice becomes unpaused.
    m_voices[voice] = Voice{clip.name(), params, false};
    Record({AudioDeviceCall::Kind::Play, voice, clip.name(), offsetSamples, params});
}

void NullAudioDevice::SetParams(VoiceId voice, const VoiceParams& params) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    it->second.params = params;
    Record({AudioDeviceCall::Kind::SetParams, voice, {}, 0, params});
}

void NullAudioDevice::Pause(VoiceId voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    it->second.paused = true;
    Record({AudioDeviceCall::Kind::Pause, voice, {}, 0, {}});
}

void NullAudioDevice::Resume(VoiceId voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    it->second.paused = false;
    Record({AudioDeviceCall::Kind::Resume, voice, {}, 0, {}});
}

void NullAudioDevice::Stop(VoiceId voice) {
    if (m_voices.erase(voice) == 0) return;
    Record({AudioDeviceCall::Kind::Stop, voice, {}, 0, {}});
}

std::vector<AudioDeviceCall> NullAudioDevice::CallsOf(AudioDeviceCall::Kind kind) const {
    std::vector<AudioDeviceCall> out;
    for (const AudioDeviceCall& c : m_calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

const NullAudioDevice::Voice* NullAudioDevice::FindVoice(VoiceId voice) const {
    auto it = m_voices.find(voice);
    // Points into the map, so it is valid until that voice is stopped; changes to other voices do
    // not move it.
    return it == m_voices.end() ? nullptr : &it->second;
}

}  // namespace engine
