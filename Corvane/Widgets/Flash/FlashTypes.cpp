/*
 * Registers the flash component with the engine's serialized types under a fixed name; the static
 * flag makes repeat calls do nothing.
 */
#include "Corvane/Widgets/Flash/FlashTypes.h"

#include "Corvane/Widgets/Flash/FlashEffect.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterFlashTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<FlashEffect>("Corvane.FlashEffect", CORVANE_MODULE);
}

}  // namespace Corvane
