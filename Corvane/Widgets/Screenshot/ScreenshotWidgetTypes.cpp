/*
 * Makes ScreenshotRegion known to serialized content by name; a static flag turns repeated calls
 * into no-ops.
 */
#include "Corvane/Widgets/Screenshot/ScreenshotWidgetTypes.h"

#include "Corvane/Widgets/Screenshot/ScreenshotRegion.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterScreenshotWidgetTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<ScreenshotRegion>("Corvane.ScreenshotRegion", CORVANE_MODULE);
}

}  // namespace Corvane
