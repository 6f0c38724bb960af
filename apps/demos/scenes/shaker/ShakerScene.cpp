// "shaker": a button shakes a panel with the demo's shake settings.
#include "Corvane/Widgets/Shaker/ShakerTypes.h"
#include "Tools/Demos/Shaker/DEMO_Shaker.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kShaker{"shaker", "a button shakes a panel, which comes back exactly to rest",
                               [](engine::World& world) {
                                   engine::RegisterUITypes();
                                   Corvane::RegisterShakerTypes();
                                   Corvane::Widgets::Demo::RegisterShakerDemoTypes();
                                   LoadContentScene(world, "shaker", "Shaker.json");
                               }};

}  // namespace
}  // namespace demos
