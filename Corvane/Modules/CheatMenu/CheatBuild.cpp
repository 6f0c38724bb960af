/*
 * Each flag comes from its override when one is set, otherwise from the build's own value, without
 * caching.
 */
#include "Corvane/Modules/CheatMenu/CheatBuild.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Settings/BuildSettings.h"

namespace Corvane {

bool CheatBuild::IsDebugBuild() { return s_Debug.value_or(Debug::isDebugBuild()); }

bool CheatBuild::IsPlaytestBuild() {
    if (s_Playtest) return *s_Playtest;
    return BuildSettings::IsPlaytest();
}

}  // namespace Corvane
