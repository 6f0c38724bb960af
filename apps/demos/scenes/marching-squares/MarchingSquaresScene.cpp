// "marching-squares": a plate with depth walls dug with the mouse in disks or turned rectangles.
#include "Corvane/Modules/MarchingSquares/MarchingSquaresTypes.h"
#include "Tools/Demos/MarchingSquares/MarchingSquaresDebugControls.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UITypes.h"

namespace demos {
namespace {

const DemoRegistration kMarchingSquares{
    "marching-squares", "dig disks or turned rectangles out of a plate with depth walls", [](engine::World& world) {
        engine::RegisterUITypes();
        engine::RegisterPhysicsTypes();
        Corvane::RegisterMarchingSquaresTypes();
        Corvane::MarchingSquares::Demo::RegisterMarchingSquaresDemoTypes();
        LoadContentScene(world, "marching-squares", "MarchingSquares.json");
    }};

}  // namespace
}  // namespace demos
