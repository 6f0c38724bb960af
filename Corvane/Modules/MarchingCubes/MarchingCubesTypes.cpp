/*
 * Registers the grid type under its content name; the static flag turns later calls into no-ops.
 */
#include "Corvane/Modules/MarchingCubes/MarchingCubesTypes.h"

#include "Corvane/Modules/MarchingCubes/MarchingCubesGrid.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterMarchingCubesTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<MarchingCubesGrid>("Corvane.MarchingCubesGrid", CORVANE_MODULE);
}

}  // namespace Corvane
