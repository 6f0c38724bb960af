// Scene "runner-demo": a character on the track pieces' paths with Q / D side steps, the follow
// camera, both path switchers, and buttons for the hand-made and the seeded level (content in
// assets/Scenes/Demos/RunnerDemo.json; walk.txt plays it).
#include "Tools/Demos/RunnerTemplate/RunnerTemplateDemoTypes.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"

namespace {

const demos::DemoRegistration kRunnerDemo{
    "runner-demo", "a character on the pieces' paths, Q / D side steps, path switchers, two levels",
    [](engine::World& world) {
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterUITypes();
        Hollowmere::Demos::RegisterRunnerTemplateDemoTypes();
        demos::LoadContentScene(world, "runner-demo", "RunnerDemo.json");
    }};

}  // namespace
