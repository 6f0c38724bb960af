/*
 * Enters three component types in the engine's serialized type registry, each under its name with
 * the same module string.
 */
#include "Corvane/Modules/MarchingSquares/MarchingSquaresTypes.h"

#include "Corvane/Modules/MarchingSquares/MarchingSquaresDepth.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresGrid.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresLabeling.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterMarchingSquaresTypes() {
    // The flag lives across calls and is set before the registrations, so a repeated call returns
    // without registering anything twice.
    static bool done = false;
    if (done) return;
    done = true;
    const char* module = CORVANE_MODULE;
    engine::SerializedTypes::Register<MarchingSquaresGrid>("Corvane.MarchingSquaresGrid", module);
    engine::SerializedTypes::Register<MarchingSquaresDepth>("Corvane.MarchingSquaresDepth", module);
    engine::SerializedTypes::Register<MarchingSquaresLabeling>("Corvane.MarchingSquaresLabeling", module);
}

}  // namespace Corvane
