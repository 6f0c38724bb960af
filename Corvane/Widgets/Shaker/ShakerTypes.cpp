/*
 * Makes Shaker known to serialized content by name; a static flag turns repeated calls into
 * no-ops.
 */
#include "Corvane/Widgets/Shaker/ShakerTypes.h"

#include "Corvane/Widgets/Shaker/Shaker.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterShakerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<Shaker>("Corvane.Shaker", CORVANE_MODULE);
}

}  // namespace Corvane
