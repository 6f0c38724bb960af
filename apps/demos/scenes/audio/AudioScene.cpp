// "audio": keys play, stop and pause demo sounds, switch all sound off and on, pause it all and
// set the main volume, with the mixer's volume read back on screen.
#include "Tools/Demos/Audio/AudioDemoTypes.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kAudio{"audio", "keys play, stop and pause a loop and a coin; R, P, F, K, L act on all sound",
                              [](engine::World& world) {
                                  engine::RegisterUITypes();
                                  Corvane::Audio::Demo::RegisterAudioDemoTypes();
                                  LoadContentScene(world, "audio", "Audio.json");
                              }};

}  // namespace
}  // namespace demos
