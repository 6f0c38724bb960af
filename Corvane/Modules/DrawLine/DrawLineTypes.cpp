/*
 * Makes the line component known to the engine's serialised types; a static flag turns repeated
 * calls into no-ops.
 */
#include "Corvane/Modules/DrawLine/DrawLineTypes.h"

#include "Corvane/Modules/DrawLine/DrawLine.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterDrawLineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<DrawLine>("Corvane.DrawLine", CORVANE_MODULE);
}

}  // namespace Corvane
