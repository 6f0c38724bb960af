/*
 * Makes the module's component types known to the engine's serialisation under fixed names, with a
 * static flag that turns repeat calls into no-ops.
 */
#include "Corvane/Modules/Localization/LocalizationTypes.h"

#include "Corvane/Modules/Localization/LocalizationEngine.h"
#include "Corvane/Modules/Localization/LocalizedTMPText.h"
#include "Corvane/Modules/Localization/LocalizedUIImage.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterLocalizationTypes() {
    static bool done = false;
    if (done) return;
    // Any later call returns at the check above, so each type is registered a single time.
    done = true;
    const std::string module = CORVANE_MODULE;
    engine::SerializedTypes::Register<LocalizationEngine>("Corvane.LocalizationEngine", module);
    engine::SerializedTypes::Register<LocalizedTMPText>("Corvane.LocalizedTMPText", module);
    engine::SerializedTypes::Register<LocalizedUIImage>("Corvane.LocalizedUIImage", module);
}

}  // namespace Corvane
