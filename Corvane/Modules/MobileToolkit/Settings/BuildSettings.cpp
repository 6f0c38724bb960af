/*
 * Answers whether this is a playtest and hands the build settings' fields to a visitor. The
 * application's own flag is asked first, so a program built as a playtest returns without loading
 * the asset.
 */
#include "Corvane/Modules/MobileToolkit/Settings/BuildSettings.h"

#include "engine/platform/Application.h"

namespace Corvane {

bool BuildSettings::IsPlaytest() {
    if (engine::Application::isPlaytest()) return true;
    const BuildSettings* settings = GetSettings();
    return settings && settings->IsPlaytestBuild;
}

void BuildSettings::VisitFields(engine::FieldVisitor& v) {
    v("AutomaticallyGenerateManifest", AutomaticallyGenerateManifest);
    v("AutomaticallyGenerateLink", AutomaticallyGenerateLink);
    v("ChineseProductName", ChineseProductName);
    v("InternationalBundleID", InternationalBundleID);
    v("ChineseKilnServicesProjectID", ChineseKilnServicesProjectID);
    v("IsPlaytestBuild", IsPlaytestBuild);
}

}  // namespace Corvane
