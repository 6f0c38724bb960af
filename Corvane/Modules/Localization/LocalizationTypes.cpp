#include "Corvane/Modules/Localization/LocalizationTypes.h"

#include "Corvane/Modules/Localization/LocalizationEngine.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterLocalizationTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<LocalizationEngine>("Corvane.LocalizationEngine", "corvane.localization");
}

}  // namespace Corvane
