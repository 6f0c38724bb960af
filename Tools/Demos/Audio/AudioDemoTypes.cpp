/*
 * Ties the demo's component names to their classes through the shared type registry, with the
 * audio manager's types registered first.
 */
#include "Tools/Demos/Audio/AudioDemoTypes.h"

#include "Corvane/Modules/AudioManager/AudioManagerTypes.h"
#include "Tools/Demos/Audio/DEMO_AudioController.h"
#include "Tools/Demos/Audio/DEMO_AudioTrigger2D.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane::Audio::Demo {

void RegisterAudioDemoTypes() {
    static bool done = false;
    if (done) return;
    // Set before registering, so later calls return early and no name is registered twice from
    // here.
    done = true;
    RegisterAudioManagerTypes();
    using engine::SerializedTypes;
    SerializedTypes::Register<DEMO_AudioController>("Corvane.Audio.Demo.DEMO_AudioController", CORVANE_MODULE);
    SerializedTypes::Register<DEMO_AudioTrigger2D>("Corvane.Audio.Demo.DEMO_AudioTrigger2D", CORVANE_MODULE);
    SerializedTypes::Register<DEMO_AudioTrigger3D>("Corvane.Audio.Demo.DEMO_AudioTrigger3D", CORVANE_MODULE);
}

}  // namespace Corvane::Audio::Demo
