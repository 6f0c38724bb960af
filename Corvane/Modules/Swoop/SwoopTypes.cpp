#include "Corvane/Modules/Swoop/SwoopTypes.h"

#include "Corvane/Modules/Swoop/Swooper.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterSwoopTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<Swooper>("Corvane.Swooper", "corvane.swoop");
}

}  // namespace Corvane
