#pragma once
// The local configuration manifest: which toolkit features this project enables (the ad platform
// and its mediation networks, analytics, attribution, platform features), a JSON file in the
// content root that the build tools read and write.
//
//   ToolkitConfig::Manifest& manifest = ToolkitConfig::Get();
//   manifest.Ads.SetMainPlatform("AppLovinMAX");
//   manifest.IsFeatureEnabled("GameAnalytics");
//   ToolkitConfig::Save();
//
// Get reads the text resource "Corvane_LocalConfig" (what the build carries); Reload reads the
// file itself (what a tool has just saved). A missing file gives an empty manifest (with a
// warning) that Save may write. A file that cannot be read or parsed logs an error naming the
// place, the manifest is empty, and Save refuses to write over that file until a read succeeds,
// so a damaged configuration is never replaced by an empty one by accident.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Corvane/Modules/Core/CVNPath.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane {

class ToolkitConfig {
public:
    static inline const ShortPath CONFIG_PATH{"CorvaneConfig/Resources/Corvane_LocalConfig.json"};

    class BaseFeatureGroup {
    public:
        virtual ~BaseFeatureGroup() = default;
        virtual const std::vector<std::string>& GetEnabledFeatures() = 0;
        virtual const std::vector<std::string>& UpdateEnabledFeatures() = 0;
        bool IsEnabled() { return !GetEnabledFeatures().empty(); }

    protected:
        BaseFeatureGroup() = default;
        BaseFeatureGroup(const BaseFeatureGroup&) = default;
        BaseFeatureGroup& operator=(const BaseFeatureGroup&) = default;

        bool m_Dirty = true;
    };

    class FeatureGroup : public BaseFeatureGroup {
    public:
        std::vector<std::string> EnabledFeatures;

        const std::vector<std::string>& GetEnabledFeatures() override { return EnabledFeatures; }
        const std::vector<std::string>& UpdateEnabledFeatures() override;
        void AddFeature(const std::string& feature);
        // Every entry of that name.
        void RemoveFeature(const std::string& feature);

        void VisitFields(engine::FieldVisitor& v) { v("EnabledFeatures", EnabledFeatures); }
    };

    class AdsFeatureGroup : public BaseFeatureGroup {
    public:
        std::string MainPlatform;
        std::vector<std::string> MediationPlatforms;

        // The main platform (when named) followed by the mediation platforms.
        const std::vector<std::string>& GetEnabledFeatures() override;
        const std::vector<std::string>& UpdateEnabledFeatures() override;
        const std::string& GetMainPlatform() const { return MainPlatform; }
        const std::vector<std::string>& GetMediationPlatforms() const { return MediationPlatforms; }
        void SetMainPlatform(std::string platform);
        void AddMediationPlatform(const std::string& platform);
        void RemoveMediationPlatform(const std::string& platform);
        void ClearAllMediation();

        void VisitFields(engine::FieldVisitor& v) {
            v("MainPlatform", MainPlatform);
            v("MediationPlatforms", MediationPlatforms);
        }

    private:
        std::vector<std::string> m_enabledFeatures;
    };

    class Manifest {
    public:
        AdsFeatureGroup Ads;
        FeatureGroup Analytics;
        FeatureGroup Attribution;
        FeatureGroup PlatformFeatures;

        // The union of the four groups' features.
        const std::set<std::string>& GetEnabledFeatures();
        bool IsFeatureEnabled(const std::string& featureID);

        void VisitFields(engine::FieldVisitor& v) {
            v("Ads", Ads);
            v("Analytics", Analytics);
            v("Attribution", Attribution);
            v("PlatformFeatures", PlatformFeatures);
        }

    private:
        std::set<std::string> m_enabledFeatures;
    };

    // The loaded manifest; read from the resource first, or again with forceReload.
    static Manifest& Get(bool forceReload = false);
    // Reads the file at the full path into the loaded manifest.
    static void Reload();
    // Writes the loaded manifest as indented JSON to the full path, atomically (the folder made
    // when missing). engine::Exception when it cannot be written.
    static void Save();
    // Forgets the loaded manifest (tests).
    static void Unload();

private:
    static std::optional<Manifest>& Loaded();
    static bool& LoadFailed();
};

}  // namespace Corvane
