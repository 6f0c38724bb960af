#pragma once
// The ad settings asset "MTAdSettings": which adapter serves the ads, which formats exist, the
// placements of each format, the interstitial pacing, the fake platform's switches and the
// adapter's own settings as text.
//
// Placements come in an old form (name -> provider id) and the current one (name -> Placement);
// old entries are moved into the current dictionaries when the asset loads, and every current
// dictionary then holds a "default" and a "default_lq" entry.
#include <stdexcept>
#include <string>
#include <string_view>

#include "Corvane/Modules/MobileToolkit/Ads/AdType.h"
#include "Corvane/Modules/MobileToolkit/Settings/MTSettingsFile.h"
#include "Corvane/Modules/SerializableDictionaries/SerializableDictionaries.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SerializationCallbacks.h"
#include "engine/math/Color.h"

namespace Corvane {

struct Placement {
    std::string InternationalPlacementID;
    std::string ChinesePlacementID;

    Placement() = default;
    Placement(std::string international, std::string chinese)
        : InternationalPlacementID(std::move(international)), ChinesePlacementID(std::move(chinese)) {}

    void VisitFields(engine::FieldVisitor& v) {
        v("InternationalPlacementID", InternationalPlacementID);
        v("ChinesePlacementID", ChinesePlacementID);
    }
    friend bool operator==(const Placement&, const Placement&) = default;
};

class PlacementDictionary : public V1::SerializableDictionary<std::string, Placement> {};

// The platform a placement table is meant for.
enum class AdRuntimePlatform : std::int32_t { Android = 0, IPhone = 1 };

class AdSettings : public MTSettingsFile, public engine::ISerializationCallbackReceiver {
public:
    class SettingsDictionary : public V1::SerializableDictionary<std::string, std::string> {};

    static constexpr std::string_view ASSETS_PATH = "Assets/CorvaneConfig/Resources/MTAdSettings.asset";
    static constexpr std::string_view RESOURCES_PATH = "MTAdSettings";
    static constexpr std::string_view DEFAULT_PLACEMENT = "default";
    static constexpr std::string_view LQ_PLACEMENT_SUFFIX = "_lq";
    static std::string DEFAULT_PLACEMENT_LQ() {
        return std::string(DEFAULT_PLACEMENT) + std::string(LQ_PLACEMENT_SUFFIX);
    }

    std::string MainAdPlatformClassName;
    bool EnableBanners = false;
    bool EnableInterstitials = false;
    bool EnableRewardedVideos = false;
    StringStringDictionary m_BannerPlacements_iOS, m_InterstitialPlacements_iOS, m_RewardedPlacements_iOS;
    StringStringDictionary m_BannerPlacements_Android, m_InterstitialPlacements_Android, m_RewardedPlacements_Android;
    PlacementDictionary m_NewBannerPlacements_iOS, m_NewInterstitialPlacements_iOS, m_NewRewardedPlacements_iOS;
    PlacementDictionary m_NewBannerPlacements_Android, m_NewInterstitialPlacements_Android,
        m_NewRewardedPlacements_Android;
    bool ShowBannerOnLoad = false;
    int MaxTriesBetweenInterstitials = 0;
    int MaxTimeBetweenFullScreenAd = 0;
    bool FakeInterstitialsAvailable = true;
    bool FakeRewardedVideosAvailable = true;
    bool EnableConnectionPlacements = false;
    SettingsDictionary m_Settings;

    // A new settings object already holds the default placements.
    AdSettings();

    // The asset, loaded by resource name; nullptr when there is none.
    static AdSettings* GetSettings() { return MTSettingsFile::GetSettings<AdSettings>(RESOURCES_PATH, ASSETS_PATH); }

    std::string GetDefaultPlacementName(AdType type) const;
    // The Android table of the type; std::invalid_argument "[AdSettings] Unexpected AdType"
    // for a type without placements.
    PlacementDictionary& GetPlacementDictionary(AdType type);
    PlacementDictionary& GetPlacementDictionary(AdRuntimePlatform platform, AdType type);
    StringStringDictionary& GetOldPlacementDictionary(AdType type);
    StringStringDictionary& GetOldPlacementDictionary(AdRuntimePlatform platform, AdType type);
    // The international id of the named placement, or of the type's default one when the name
    // is not in the table; empty when neither is.
    std::string GetPlacementID(AdType type, std::string_view placementName) const;

    static bool IsSupportedLQPlacementType(AdType type) { return type == AdType::Interstitial; }
    bool ShouldUseLQPlacement(AdType type) const;
    static bool CheckInternetConnection();

    int GetSettingsAsInt(std::string_view key, int defaultValue) const;
    std::string GetSettingsAsString(std::string_view key, std::string defaultValue) const;
    // True only for the exact text "True".
    bool GetSettingsAsBool(std::string_view key, bool defaultValue) const;
    engine::Color GetSettingsAsColor(std::string_view key, engine::Color defaultValue) const;
    void SetSettings(std::string_view key, int value);
    void SetSettings(std::string_view key, bool value);
    void SetSettings(std::string_view key, std::string value);
    void SetSettings(std::string_view key, engine::Color value);

    // Four groups of three digits (red, green, blue, alpha), each over 255. Text too short or
    // not digits gives 0 for the groups it lacks.
    static engine::Color ToColor(std::string_view text);
    // Each component, clamped to 0..1, times 255 rounded half to even, as three digits.
    static std::string ToString(engine::Color color);

    // Moves old-format placements into the current tables, or adds the default entries.
    void InitializePlacements();

    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override { InitializePlacements(); }

    void VisitFields(engine::FieldVisitor& v);

private:
    const std::string* FindSetting(std::string_view key) const;
};

}  // namespace Corvane
