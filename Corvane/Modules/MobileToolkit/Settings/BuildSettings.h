#pragma once
// The build's settings. Only the playtest flag is read while the game runs; the rest serves the
// build tools.
#include <string>

#include "Corvane/Modules/MobileToolkit/Settings/MTSettingsFile.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane {

class BuildSettings : public MTSettingsFile {
public:
    static constexpr std::string_view RESOURCES_PATH = "MTBuildSettings";
    static constexpr std::string_view ASSETS_PATH = "Assets/CorvaneConfig/Resources/MTBuildSettings.asset";

    bool AutomaticallyGenerateManifest = true;
    bool AutomaticallyGenerateLink = true;
    std::string ChineseProductName;
    std::string InternationalBundleID;
    std::string ChineseKilnServicesProjectID;
    bool IsPlaytestBuild = false;

    // nullptr when the build has no such asset.
    static BuildSettings* GetSettings() {
        return MTSettingsFile::GetSettings<BuildSettings>(RESOURCES_PATH, ASSETS_PATH);
    }
    // What the services read: true in a program built as a playtest whatever the asset says,
    // else the asset's flag; false without the asset.
    static bool IsPlaytest();

    std::string GetChineseBundleID() const { return InternationalBundleID + "cn"; }

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Corvane
