#include "Corvane/Widgets/CountingText/CountingTextTypes.h"

#include "Corvane/Widgets/CountingText/CountingText.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterCountingTextTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<CountingText>("Corvane.CountingText", CORVANE_MODULE);
}

}  // namespace Corvane
