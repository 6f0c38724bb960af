// "material-switcher": hold buttons flash a ball and a three-slot box to other materials.
#include "Tools/Demos/MaterialSwitcher/DEMO_MaterialSwitcher.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kMaterialSwitcher{
    "material-switcher", "hold buttons switch a ball and a box to a highlight or a hit flash; dead and reset",
    [](engine::World& world) {
        engine::RegisterUITypes();
        Corvane::Widgets::Demo::RegisterMaterialSwitcherDemoTypes();
        LoadContentScene(world, "material-switcher", "MaterialSwitcher.json");
    }};

}  // namespace
}  // namespace demos
