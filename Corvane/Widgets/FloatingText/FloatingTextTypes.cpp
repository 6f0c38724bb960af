/*
 * Registers the spawner and the label component under the names content uses for them; the static
 * flag makes later calls return without registering again.
 */
#include "Corvane/Widgets/FloatingText/FloatingTextTypes.h"

#include "Corvane/Widgets/FloatingText/FloatingText.h"
#include "Corvane/Widgets/FloatingText/FloatingTextSpawner.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterFloatingTextTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<FloatingTextSpawner>("Corvane.FloatingTextSpawner", CORVANE_MODULE);
    engine::SerializedTypes::Register<FloatingText>("Corvane.FloatingText", CORVANE_MODULE);
}

}  // namespace Corvane
