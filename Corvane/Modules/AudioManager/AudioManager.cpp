#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "engine/core/Journal.h"

namespace Corvane {

AudioManager::Calls& AudioManager::RecordedCalls() {
    static Calls calls;
    return calls;
}

engine::AudioSource* AudioManager::PlayEvent(const PlayCall& call) {
    engine::Journal(RecordedCalls().plays, call);
    return nullptr;
}

void AudioManager::SetAudioEnabled(bool enabled) { engine::Journal(RecordedCalls().setAudioEnabled, enabled); }

}  // namespace Corvane
