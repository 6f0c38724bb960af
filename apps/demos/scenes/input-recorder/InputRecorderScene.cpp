// "input-recorder": touches leave fading marks and a box follows a drag, to record and replay
// with the recorder panel (the four corners open it).
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputRecorderTypes.h"
#include "Tools/Demos/ControlLibrary/InputRecorderDemo.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kInputRecorder{"input-recorder",
                                      "touch marks and a draggable box to record and play back with the recorder panel",
                                      [](engine::World& world) {
                                          engine::RegisterUITypes();
                                          Corvane::RegisterInputRecorderTypes();
                                          Corvane::Controls::Demo::RegisterInputRecorderDemoTypes();
                                          LoadContentScene(world, "input-recorder", "InputRecorder.json");
                                      }};

}  // namespace
}  // namespace demos
