#pragma once
// The analytics and attribution settings: what start-up sends, the remote variables with their
// defaults, and the attribution service's tokens. The tokens are client keys that ship with the
// app; they are never logged.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/RemoteSettings/RemoteVariable.h"
#include "Corvane/Modules/MobileToolkit/Settings/MTSettingsFile.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane {

class AnalyticsSettings : public MTSettingsFile {
public:
    static constexpr std::string_view RESOURCES_PATH = "MTAnalyticsSettings";
    static constexpr std::string_view ASSETS_PATH = "Assets/CorvaneConfig/Resources/MTAnalyticsSettings.asset";

    enum class ForcedAttributionPlatform : std::int32_t { Default = 0, Tenjin = 1, Adjust = 2 };

    bool SendAnalyticsInDebug = false;
    bool SendConnectionEvents = false;
    std::vector<RemoteVariable> RemoteSettings;
    std::string TenjinAPIKey;
    std::string Adjust_AppToken;
    std::string Adjust_AppTokenChina;
    bool Adjust_ForceSandboxMode = false;
    std::string Adjust_InterShowEvent;
    std::string Adjust_InterShowEventChina;
    std::string Adjust_RewardedShowEvent;
    std::string Adjust_RewardedShowEventChina;
    ForcedAttributionPlatform ForcedAttribution_International = ForcedAttributionPlatform::Default;
    ForcedAttributionPlatform ForcedAttribution_China = ForcedAttributionPlatform::Default;
    // The internet checker's probe: any HTTP answer from it within 2 s is a good connection.
    // Empty (a build or a test that names none) probes nothing: the connection counts as poor.
    std::string InternetProbeAddress;
    // Where the remote variables are fetched from at start-up (a JSON object of key to value);
    // empty: no fetch, the defaults hold.
    std::string RemoteSettingsAddress;

    // nullptr when the build has no such asset.
    static AnalyticsSettings* GetSettings() {
        return MTSettingsFile::GetSettings<AnalyticsSettings>(RESOURCES_PATH, ASSETS_PATH);
    }

    // Whether the attribution adapter of that platform may start.
    bool ShouldInstantiateAttribution(ForcedAttributionPlatform platform) const {
        return ForcedAttribution_International == ForcedAttributionPlatform::Default ||
               ForcedAttribution_International == platform;
    }
    const std::string& GetAdjustAppToken() const { return Adjust_AppToken; }
    const std::string& GetAdjustInterShowEvent() const { return Adjust_InterShowEvent; }
    const std::string& GetAdjustRewardShowEvent() const { return Adjust_RewardedShowEvent; }

    void VisitFields(engine::FieldVisitor& v);
};

inline std::span<const engine::EnumName> EnumNames(AnalyticsSettings::ForcedAttributionPlatform) {
    using P = AnalyticsSettings::ForcedAttributionPlatform;
    static constexpr engine::EnumName names[] = {{"Default", P::Default}, {"Tenjin", P::Tenjin}, {"Adjust", P::Adjust}};
    return names;
}

}  // namespace Corvane
