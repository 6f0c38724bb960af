/*
 * Makes the audio types known to the serializer under fixed names, with the engine's own audio
 * types registered ahead of the three Corvane ones.
 */
#include "Corvane/Modules/AudioManager/AudioManagerTypes.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/audio/AudioTypes.h"

namespace Corvane {

void RegisterAudioManagerTypes() {
    static bool done = false;
    if (done) return;
    // The flag outlives the call, so a repeated call registers nothing twice.
    done = true;
    engine::RegisterAudioTypes();
    constexpr const char* kModule = "corvane.audiomanager";
    engine::SerializedTypes::Register<AudioManager>("Corvane.AudioManager", kModule);
    engine::SerializedTypes::Register<AudioTransformLinker>("Corvane.AudioTransformLinker", kModule);
    engine::SerializedTypes::Register<AudioEventsData>("Corvane.AudioEventsData", kModule);
}

}  // namespace Corvane
