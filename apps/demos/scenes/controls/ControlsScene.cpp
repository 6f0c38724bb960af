// "controls": the gesture reader with its thresholds on sliders, two input locks and a read-out.
#include "Tools/Demos/ControlLibrary/ControlLibDemo.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kControls{"controls", "taps, swipes and holds read live, with thresholds and input locks",
                                 [](engine::World& world) {
                                     engine::RegisterUITypes();
                                     Corvane::Controls::Demo::RegisterControlsDemoTypes();
                                     LoadContentScene(world, "controls", "Controls.json");
                                 }};

}  // namespace
}  // namespace demos
