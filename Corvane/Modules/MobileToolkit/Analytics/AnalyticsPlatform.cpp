/*
 * Translates each semantic event into a fixed event name and a parameter list, then hands both to
 * the virtual LogEvent that an adapter implements. Small builders make the lists, so related
 * events share the same keys in the same order. Nothing is stored here: apart from the view
 * counts, which come from the toolkit profile, each event is made only from its arguments.
 */
#include "Corvane/Modules/MobileToolkit/Analytics/AnalyticsPlatform.h"

#include <cstdint>

#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"

namespace Corvane {
namespace {

// The views are copied into strings, so the returned list does not depend on the caller's text
// staying alive.
AnalyticsData PlacementNetwork(std::string_view placementID, std::string_view networkID) {
    return {{"placement", std::string(placementID)}, {"network", std::string(networkID)}};
}

AnalyticsData PlacementCountNetwork(std::string_view placementID, std::int32_t count, std::string_view networkID) {
    return {{"placement", std::string(placementID)}, {"count", count}, {"network", std::string(networkID)}};
}

// Shared by notifications, critical-path interstitials and levels, which therefore all send their
// number under the key "index". The braces make the compiler reject a narrowing conversion.
AnalyticsData Index(int index) { return {{"index", std::int32_t{index}}}; }

}  // namespace

void AnalyticsPlatform::LogSession() { LogEvent("session_start"); }

void AnalyticsPlatform::LogSessionFromNotification(int notificationID) {
    LogEvent("session_notification", Index(notificationID));
}

void AnalyticsPlatform::LogAdBannerShown(std::string_view placementID, std::string_view networkID) {
    LogEvent("ad_banner_show", PlacementNetwork(placementID, networkID));
}

void AnalyticsPlatform::LogAdBannerClicked(std::string_view placementID, std::string_view networkID) {
    LogEvent("ad_banner_click", PlacementNetwork(placementID, networkID));
}

void AnalyticsPlatform::LogAdInterstitialShown(std::string_view placementID, std::string_view networkID) {
    // The count is read from the profile rather than passed in, so the view has to be counted
    // before this is called for the event to include it.
    LogEvent("ad_interstitial_show",
             PlacementCountNetwork(placementID, MobileToolkitProfile::Instance().AdsInterSeenCount(), networkID));
}

void AnalyticsPlatform::LogAdInterstitialClicked(std::string_view placementID, std::string_view networkID) {
    LogEvent("ad_interstitial_click", PlacementNetwork(placementID, networkID));
}

void AnalyticsPlatform::LogCriticalPathInterShown(int interID) { LogEvent("ad_critical_inter_show", Index(interID)); }

void AnalyticsPlatform::LogCriticalPathInterClosed(int interID) {
    LogEvent("ad_critical_inter_closed", Index(interID));
}

void AnalyticsPlatform::LogAdRewardedShown(std::string_view placementID, std::string_view networkID) {
    LogEvent("ad_rewarded_show",
             PlacementCountNetwork(placementID, MobileToolkitProfile::Instance().AdsRewardedSeenCount(), networkID));
}

void AnalyticsPlatform::LogAdRewardedClicked(std::string_view placementID, std::string_view networkID) {
    LogEvent("ad_rewarded_click", PlacementNetwork(placementID, networkID));
}

void AnalyticsPlatform::LogFloatingSpaceShown(std::string_view placementID) {
    LogEvent("ad_floatingspace_show", {{"placement", std::string(placementID)}});
}

void AnalyticsPlatform::LogFloatingSpaceClicked(std::string_view placementID) {
    LogEvent("ad_floatingspace_click", {{"placement", std::string(placementID)}});
}

// Optional values are left out rather than sent as blanks. Level 3 with score 0 and an empty phase
// gives index 3 and score 0; with no score it gives index 3 alone. Using std::optional is what
// keeps a real score of 0 apart from no score.
AnalyticsData AnalyticsPlatform::LevelData(int level, std::optional<int> score, std::string_view progressionPhase) {
    AnalyticsData data = Index(level);
    if (score) data.push_back({"score", std::int32_t{*score}});
    if (!progressionPhase.empty()) data.push_back({"progression", std::string(progressionPhase)});
    return data;
}

void AnalyticsPlatform::LogLevelStarted(int level, std::string_view progressionPhase) {
    // A level that is only starting has no score, so the "score" key never appears in level_start.
    LogEvent("level_start", LevelData(level, std::nullopt, progressionPhase));
}

void AnalyticsPlatform::LogLevelSuccess(int level, std::optional<int> score, std::string_view progressionPhase) {
    LogEvent("level_success", LevelData(level, score, progressionPhase));
}

void AnalyticsPlatform::LogLevelFailed(int level, std::optional<int> score, std::string_view progressionPhase) {
    LogEvent("level_fail", LevelData(level, score, progressionPhase));
}

}  // namespace Corvane
