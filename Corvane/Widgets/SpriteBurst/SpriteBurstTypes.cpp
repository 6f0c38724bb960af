/*
 * Registers SpriteBurstSpawner with the engine's serialized types under a fixed name; a static
 * flag turns repeat calls into no-ops.
 */
#include "Corvane/Widgets/SpriteBurst/SpriteBurstTypes.h"

#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterSpriteBurstTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<SpriteBurstSpawner>("Corvane.SpriteBurstSpawner", CORVANE_MODULE);
}

}  // namespace Corvane
