// "timeline": REVEAL plays an input-blocking tween sequence, PULSE a short free one.
#include "Tools/Demos/Timeline/DEMO_TimelineStatus.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kTimeline{"timeline",
                                 "REVEAL plays a sequence that locks input while it plays, PULSE one that does not",
                                 [](engine::World& world) {
                                     engine::RegisterUITypes();
                                     Corvane::Swoop::Demo::RegisterTimelineDemoTypes();
                                     LoadContentScene(world, "timeline", "Timeline.json");
                                 }};

}  // namespace
}  // namespace demos
