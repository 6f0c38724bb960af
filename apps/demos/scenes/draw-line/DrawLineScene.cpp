// "draw-line": one finger draws lines inside the lit screen region; each line carries an edge
// collider along its points. A second finger is ignored while one draws.
#include "Corvane/Modules/DrawLine/DrawLineTypes.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kDrawLine{"draw-line", "one finger draws lines inside a screen region, with an edge collider",
                                 [](engine::World& world) {
                                     engine::RegisterPhysicsTypes();
                                     engine::RegisterUITypes();
                                     Corvane::RegisterDrawLineTypes();
                                     LoadContentScene(world, "draw-line", "DrawLine.json");
                                 }};

}  // namespace
}  // namespace demos
