/*
 * Registers the three number and version labels with the engine's serialized types, so that each
 * is known by a fixed name within this module.
 */
#include "Corvane/Widgets/CountingText/CountingTextTypes.h"

#include "Corvane/Widgets/CountingText/CountingText.h"
#include "Corvane/Widgets/CountingText/SliderText.h"
#include "Corvane/Widgets/CountingText/VersionText.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterCountingTextTypes() {
    static bool done = false;
    if (done) return;
    // Marked done first, so that a later or nested call returns without registering the names
    // again.
    done = true;
    engine::SerializedTypes::Register<CountingText>("Corvane.CountingText", CORVANE_MODULE);
    engine::SerializedTypes::Register<SliderText>("Corvane.SliderText", CORVANE_MODULE);
    engine::SerializedTypes::Register<VersionText>("Corvane.VersionText", CORVANE_MODULE);
}

}  // namespace Corvane
