// "graffiti": a spray follows the finger and is painted into a texture shown as the wall.
#include "Tools/Demos/Graffiti/GraffitiDemo.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kGraffiti{"graffiti", "paint a wall with a finger; swatches pick the spray's colour",
                                 [](engine::World& world) {
                                     engine::RegisterUITypes();
                                     Corvane::Graffiti::Demo::RegisterGraffitiDemoTypes();
                                     LoadContentScene(world, "graffiti", "Graffiti.json");
                                 }};

}  // namespace
}  // namespace demos
