/*
 * Logs a missing settings asset once per resource path for the process. The paths already reported
 * sit in a static set: emplace tells whether the path was new, and a repeat returns before
 * logging.
 */
#include "Corvane/Modules/MobileToolkit/Settings/MTSettingsFile.h"

#include <set>

#include "Corvane/Modules/Core/Debug.h"

namespace Corvane {

namespace {

std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace

void MTSettingsFile::WarnMissing(std::string_view resourcePath, std::string_view assetPath) {
    if (!Reported().emplace(resourcePath).second) return;
    Debug::LogWarning("[MobileToolkit] No settings asset \"" + std::string(resourcePath) + "\" (expected at " +
                      std::string(assetPath) + "); using the defaults");
}

void MTSettingsFile::ResetWarnings() { Reported().clear(); }

}  // namespace Corvane
