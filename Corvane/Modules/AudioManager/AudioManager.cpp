#include "Corvane/Modules/AudioManager/AudioManager.h"

namespace Corvane {

AudioManager::Calls& AudioManager::RecordedCalls() {
    static Calls calls;
    return calls;
}

engine::AudioSource* AudioManager::PlayEvent(const PlayCall& call) {
    RecordedCalls().plays.push_back(call);
    return nullptr;
}

void AudioManager::SetAudioEnabled(bool enabled) { RecordedCalls().setAudioEnabled.push_back(enabled); }

}  // namespace Corvane
