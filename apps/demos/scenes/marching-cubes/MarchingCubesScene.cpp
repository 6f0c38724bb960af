// "marching-cubes": a voxel cube dug and filled with the mouse under an orbit camera.
#include "Corvane/Modules/MarchingCubes/MarchingCubesTypes.h"
#include "Tools/Demos/MarchingCubes/MarchingCubesDebugControls.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kMarchingCubes{
    "marching-cubes", "dig and fill a voxel cube with the mouse; Left Alt + drag orbits", [](engine::World& world) {
        engine::RegisterUITypes();
        engine::RegisterPhysicsTypes();
        Corvane::RegisterMarchingCubesTypes();
        Corvane::MarchingCubes::Demo::RegisterMarchingCubesDemoTypes();
        LoadContentScene(world, "marching-cubes", "MarchingCubes.json");
    }};

}  // namespace
}  // namespace demos
