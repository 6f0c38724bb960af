/*
 * Resolves provider placement ids for the ad formats and stores an adapter's own settings as text.
 * A placement lookup tries the asked name and then the format's default, which for interstitials
 * can depend on the connection. Settings are converted on each read, so what a SetSettings
 * overload writes must stay readable by the matching getter. InitializePlacements prepares the
 * placement tables; it runs in the constructor and again after deserialisation.
 */
#include "Corvane/Modules/MobileToolkit/Ads/AdSettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/InternetChecker/InternetChecker.h"

namespace Corvane {

namespace {

// Being noreturn lets the placement switches end here without a return value. FloatingSpace and
// values outside the enum reach it.
[[noreturn]] void UnexpectedType() { throw std::invalid_argument("[AdSettings] Unexpected AdType"); }

// Cuts only spaces and tabs, so a trailing line break stays and makes a number unreadable. The
// result is a view into the argument and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

AdSettings::AdSettings() {
    for (PlacementDictionary* d :
         {&m_NewBannerPlacements_iOS, &m_NewInterstitialPlacements_iOS, &m_NewRewardedPlacements_iOS,
          &m_NewBannerPlacements_Android, &m_NewInterstitialPlacements_Android, &m_NewRewardedPlacements_Android})
        d->AsDictionary();
    InitializePlacements();
}

// An interstitial with EnableConnectionPlacements on and no HQ connection gets "default_lq";
// otherwise the name is "default".
std::string AdSettings::GetDefaultPlacementName(AdType type) const {
    return ShouldUseLQPlacement(type) ? DEFAULT_PLACEMENT_LQ() : std::string(DEFAULT_PLACEMENT);
}

PlacementDictionary& AdSettings::GetPlacementDictionary(AdType type) {
    return GetPlacementDictionary(AdRuntimePlatform::Android, type);
}

PlacementDictionary& AdSettings::GetPlacementDictionary(AdRuntimePlatform platform, AdType type) {
    // Every platform value other than Android selects the iOS tables.
    const bool android = platform == AdRuntimePlatform::Android;
    switch (type) {
        case AdType::Banner: return android ? m_NewBannerPlacements_Android : m_NewBannerPlacements_iOS;
        case AdType::Interstitial:
            return android ? m_NewInterstitialPlacements_Android : m_NewInterstitialPlacements_iOS;
        case AdType::RewardedVideo: return android ? m_NewRewardedPlacements_Android : m_NewRewardedPlacements_iOS;
        default: UnexpectedType();
    }
}

StringStringDictionary& AdSettings::GetOldPlacementDictionary(AdType type) {
    return GetOldPlacementDictionary(AdRuntimePlatform::Android, type);
}

StringStringDictionary& AdSettings::GetOldPlacementDictionary(AdRuntimePlatform platform, AdType type) {
    const bool android = platform == AdRuntimePlatform::Android;
    switch (type) {
        case AdType::Banner: return android ? m_BannerPlacements_Android : m_BannerPlacements_iOS;
        case AdType::Interstitial: return android ? m_InterstitialPlacements_Android : m_InterstitialPlacements_iOS;
        case AdType::RewardedVideo: return android ? m_RewardedPlacements_Android : m_RewardedPlacements_iOS;
        default: UnexpectedType();
    }
}

std::string AdSettings::GetPlacementID(AdType type, std::string_view placementName) const {
    // The accessor is non-const only, hence the cast; the table is just read here. A type without
    // placements throws at this point, before any lookup.
    const PlacementDictionary& table = const_cast<AdSettings*>(this)->GetPlacementDictionary(type);
    Placement found;
    if (table.TryGetValue(std::string(placementName), found)) return found.InternationalPlacementID;
    // On a fresh settings object, asking for a banner placement "shop" misses above, finds
    // "default" here and returns that entry's id, which is also "default".
    if (table.TryGetValue(GetDefaultPlacementName(type), found)) return found.InternationalPlacementID;
    Debug::LogError("[AdSettings] No placement \"" + std::string(placementName) + "\" nor a default one for " +
                    std::string(Corvane::ToString(type)));
    return {};
}

bool AdSettings::ShouldUseLQPlacement(AdType type) const {
    // The connection is checked last, so it is not queried for other formats or while the switch
    // is off.
    return IsSupportedLQPlacementType(type) && EnableConnectionPlacements && CheckInternetConnection();
}

// True means that there is no HQ connection, which is the case that selects the "_lq" placement.
bool AdSettings::CheckInternetConnection() { return !InternetChecker::HasHQConnection(); }

// Null means the key is absent, which differs from a stored empty text: the string getter returns
// an empty value as it is and uses its default only for null.
const std::string* AdSettings::FindSetting(std::string_view key) const {
    const auto& map = m_Settings.AsDictionary();
    for (const auto& [k, v] : map)
        if (k == key) return &v;
    return nullptr;
}

int AdSettings::GetSettingsAsInt(std::string_view key, int defaultValue) const {
    const std::string* text = FindSetting(key);
    if (!text) return defaultValue;
    std::string_view s = Trim(*text);
    // from_chars accepts a leading minus but not a plus. " +12 " is trimmed to "+12", loses its
    // sign here and reads as 12.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" gives 12 without an error;
    // comparing the end pointer rejects it. Empty text and numbers too large for an int set the
    // error, and all of these return the default.
    if (error != std::errc() || end != s.data() + s.size() || s.empty()) {
        Debug::LogWarning("[AdSettings] The setting " + std::string(key) + " is not a whole number: \"" + *text + "\"");
        return defaultValue;
    }
    return value;
}

std::string AdSettings::GetSettingsAsString(std::string_view key, std::string defaultValue) const {
    const std::string* text = FindSetting(key);
    return text ? *text : std::move(defaultValue);
}

bool AdSettings::GetSettingsAsBool(std::string_view key, bool defaultValue) const {
    const std::string* text = FindSetting(key);
    // The default applies only to a missing key: a stored "true" or "1" reads as false even when
    // the default is true.
    return text ? *text == "True" : defaultValue;
}

engine::Color AdSettings::GetSettingsAsColor(std::string_view key, engine::Color defaultValue) const {
    const std::string* text = FindSetting(key);
    // Malformed text does not bring back the default; ToColor turns its bad groups into 0.
    return text ? ToColor(*text) : defaultValue;
}

void AdSettings::SetSettings(std::string_view key, int value) {
    m_Settings.Set(std::string(key), std::to_string(value));
}
void AdSettings::SetSettings(std::string_view key, bool value) {
    // The spelling must match the exact text GetSettingsAsBool compares with.
    m_Settings.Set(std::string(key), value ? "True" : "False");
}
void AdSettings::SetSettings(std::string_view key, std::string value) {
    m_Settings.Set(std::string(key), std::move(value));
}
void AdSettings::SetSettings(std::string_view key, engine::Color value) {
    m_Settings.Set(std::string(key), ToString(value));
}

engine::Color AdSettings::ToColor(std::string_view text) {
    std::array<float, 4> c{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Groups start at 0, 3, 6 and 9: "255128000255" gives 1, about 0.502, 0 and 1. With
        // "25512" only the first group is complete, so the other three stay 0, alpha included.
        // Text after the twelfth character is ignored.
        const std::size_t at = i * 3;
        int group = 0;
        if (at + 3 <= text.size()) {
            const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 3, group);
            // A group such as "12x" parses as 12 but ends early, so it is discarded as a whole.
            if (error != std::errc() || end != text.data() + at + 3) group = 0;
        }
        c[i] = static_cast<float>(group) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

std::string AdSettings::ToString(engine::Color color) {
    std::string out;
    for (float component : {color.r, color.g, color.b, color.a}) {
        // Out-of-range components would write a sign or a fourth digit and shift every group
        // after them; NaN reads as 0.
        const float clamped = std::isnan(component) ? 0.0f : std::clamp(component, 0.0f, 1.0f);
        // 0.5 becomes 127.5 and rounds to the even 128, written as "128".
        const int value = static_cast<int>(std::nearbyint(clamped * 255.0f));
        // Leading zeros keep each group three characters wide, as ToColor finds groups by
        // position: 7 is written "007". The last element terminates the string for the append
        // below.
        char digits[4] = {static_cast<char>('0' + value / 100), static_cast<char>('0' + value / 10 % 10),
                          static_cast<char>('0' + value % 10), 0};
        out += digits;
    }
    return out;
}

// Can be run repeatedly: once the old tables are empty, a further pass only adds default entries
// that are absent and leaves existing ones alone.
void AdSettings::InitializePlacements() {
    const std::pair<StringStringDictionary*, PlacementDictionary*> pairs[] = {
        {&m_BannerPlacements_iOS, &m_NewBannerPlacements_iOS},
        {&m_InterstitialPlacements_iOS, &m_NewInterstitialPlacements_iOS},
        {&m_RewardedPlacements_iOS, &m_NewRewardedPlacements_iOS},
        {&m_BannerPlacements_Android, &m_NewBannerPlacements_Android},
        {&m_InterstitialPlacements_Android, &m_NewInterstitialPlacements_Android},
        {&m_RewardedPlacements_Android, &m_NewRewardedPlacements_Android},
    };
    const std::string def(DEFAULT_PLACEMENT);
    const std::string lq = DEFAULT_PLACEMENT_LQ();
    for (auto [old, current] : pairs) {
        if (old->Count() > 0) {
            // An old entry "shop" with id "abc" becomes a Placement of "abc" and "default". Set is
            // used because the current table may already hold the name; the old entry then wins.
            for (const auto& [name, id] : old->AsDictionary()) current->Set(name, Placement(id, def));
            // Without this, the next pass would write the old ids again over later edits in the
            // current table.
            old->Clear();
            continue;
        }
        // Reached only when the old table was empty. The placeholder ids equal the entry names.
        if (!current->ContainsKey(def)) current->Add(def, Placement(def, def));
        if (!current->ContainsKey(lq)) current->Add(lq, Placement(lq, lq));
    }
}

// The visitor knows the fields by these strings, so renaming a member must leave its string as it
// is. The old tables stay listed because InitializePlacements takes its old entries from them
// after a load.
void AdSettings::VisitFields(engine::FieldVisitor& v) {
    v("MainAdPlatformClassName", MainAdPlatformClassName);
    v("EnableBanners", EnableBanners);
    v("EnableInterstitials", EnableInterstitials);
    v("EnableRewardedVideos", EnableRewardedVideos);
    v("m_BannerPlacements_iOS", m_BannerPlacements_iOS);
    v("m_InterstitialPlacements_iOS", m_InterstitialPlacements_iOS);
    v("m_RewardedPlacements_iOS", m_RewardedPlacements_iOS);
    v("m_BannerPlacements_Android", m_BannerPlacements_Android);
    v("m_InterstitialPlacements_Android", m_InterstitialPlacements_Android);
    v("m_RewardedPlacements_Android", m_RewardedPlacements_Android);
    v("m_NewBannerPlacements_iOS", m_NewBannerPlacements_iOS);
    v("m_NewInterstitialPlacements_iOS", m_NewInterstitialPlacements_iOS);
    v("m_NewRewardedPlacements_iOS", m_NewRewardedPlacements_iOS);
    v("m_NewBannerPlacements_Android", m_NewBannerPlacements_Android);
    v("m_NewInterstitialPlacements_Android", m_NewInterstitialPlacements_Android);
    v("m_NewRewardedPlacements_Android", m_NewRewardedPlacements_Android);
    v("ShowBannerOnLoad", ShowBannerOnLoad);
    v("MaxTriesBetweenInterstitials", MaxTriesBetweenInterstitials);
    v("MaxTimeBetweenFullScreenAd", MaxTimeBetweenFullScreenAd);
    v("FakeInterstitialsAvailable", FakeInterstitialsAvailable);
    v("FakeRewardedVideosAvailable", FakeRewardedVideosAvailable);
    v("EnableConnectionPlacements", EnableConnectionPlacements);
    v("m_Settings", m_Settings);
}

}  // namespace Corvane
