/*
 * Translates the toolkit's analytics calls into the game analytics SDK's ad, progression and
 * design events, and starts the SDK when run as a plug-in platform. Ad calls meet in one helper
 * that fills in the network, level calls meet in LogLevel, which builds the list of names, and
 * general events end in the name-only LogEvent. The class keeps no state of its own, so the
 * start-up instance and the logging instance share only the SDK behind them.
 */
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalyticsManager.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalyticsRemote.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "engine/scene/GameObject.h"

namespace Corvane {
namespace {

// Only an empty id is replaced; any other text is passed on as it is.
std::string Network(std::string_view networkID) {
    return networkID.empty() ? std::string("default") : std::string(networkID);
}

// Takes the network before the placement, the reverse of the public Log methods, so the two must
// be swapped at each call. Both are views, and the compiler would not notice a mix-up.
void Ad(GAAdAction action, GAAdType type, std::string_view networkID, std::string_view placementID) {
    GameAnalytics::NewAdEvent(action, type, Network(networkID), placementID);
}

}  // namespace

void GameAnalyticsManager::StaticInit() {
    MobileToolkitManager::AddInstantiablePlatform<GameAnalyticsManager>(PlatformType::Analytics, kName);
}

engine::Routine GameAnalyticsManager::Instantiate(engine::GameObject& platformObject) {
    platformObject.AddComponent<engine::GameAnalyticsBehaviour>();
    // Its automatic special events are not used here.
    for (engine::GameAnalyticsSpecialEvents* special :
         platformObject.GetComponents<engine::GameAnalyticsSpecialEvents>())
        special->StopAllCoroutines();
    GameAnalytics::Initialize();
    GameAnalytics::SubscribeMaxImpressions();
    GameAnalyticsRemote::Initialize();
    // Nothing above suspends, so all the steps run in one go; this statement is what makes the
    // function a coroutine.
    co_return;
}

void GameAnalyticsManager::LogAdBannerShown(std::string_view placementID, std::string_view networkID) {
    Ad(GAAdAction::Show, GAAdType::Banner, networkID, placementID);
}

void GameAnalyticsManager::LogAdBannerClicked(std::string_view placementID, std::string_view networkID) {
    Ad(GAAdAction::Clicked, GAAdType::Banner, networkID, placementID);
}

void GameAnalyticsManager::LogAdInterstitialShown(std::string_view placementID, std::string_view networkID) {
    Ad(GAAdAction::Show, GAAdType::Interstitial, networkID, placementID);
}

void GameAnalyticsManager::LogAdInterstitialClicked(std::string_view placementID, std::string_view networkID) {
    Ad(GAAdAction::Clicked, GAAdType::Interstitial, networkID, placementID);
}

void GameAnalyticsManager::LogAdRewardedShown(std::string_view placementID, std::string_view networkID) {
    Ad(GAAdAction::Show, GAAdType::RewardedVideo, networkID, placementID);
}

void GameAnalyticsManager::LogAdRewardedClicked(std::string_view placementID, std::string_view networkID) {
    Ad(GAAdAction::Clicked, GAAdType::RewardedVideo, networkID, placementID);
}

// Floating spaces come without a network, so the empty view passed here ends up as "default".
void GameAnalyticsManager::LogFloatingSpaceShown(std::string_view placementID) {
    Ad(GAAdAction::Show, GAAdType::Undefined, {}, placementID);
}

void GameAnalyticsManager::LogFloatingSpaceClicked(std::string_view placementID) {
    Ad(GAAdAction::Clicked, GAAdType::Undefined, {}, placementID);
}

// The index is sent as text to make it the second progression name; passed as an int it would
// select the overload that takes a score. Shown and closed use the same two names, so Start and
// Complete form a pair.
void GameAnalyticsManager::LogCriticalPathInterShown(int interID) {
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Start, "critical_inter", std::to_string(interID));
}

void GameAnalyticsManager::LogCriticalPathInterClosed(int interID) {
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Complete, "critical_inter", std::to_string(interID));
}

void GameAnalyticsManager::LogLevelStarted(int level, std::string_view progressionPhase) {
    LogLevel(GAProgressionStatus::Start, level, std::nullopt, progressionPhase);
}

void GameAnalyticsManager::LogLevelSuccess(int level, std::optional<int> score, std::string_view progressionPhase) {
    LogLevel(GAProgressionStatus::Complete, level, score, progressionPhase);
}

void GameAnalyticsManager::LogLevelFailed(int level, std::optional<int> score, std::string_view progressionPhase) {
    LogLevel(GAProgressionStatus::Fail, level, score, progressionPhase);
}

// Builds one to three names, with the level id last. For level 7, an empty phase gives
// {"level_0007"}, "world" gives {"world", "level_0007"} and "world:zone" gives {"world", "zone",
// "level_0007"}. The list goes straight to the SDK because its length is known only at run time,
// while the front's overloads have fixed counts.
void GameAnalyticsManager::LogLevel(GAProgressionStatus status, int level, std::optional<int> score,
                                    std::string_view phase) {
    const std::string levelID = LevelID(level);
    std::vector<std::string> names;
    if (!phase.empty()) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Splits at every colon and keeps empty parts. The last part has no colon after it, so it
        // is taken to the end of the text before the loop stops; parts therefore holds at least
        // one entry, which makes parts[0] valid below.
        for (;;) {
            const std::size_t colon = phase.find(':', start);
            parts.emplace_back(
                phase.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
            if (colon == std::string_view::npos) break;
            start = colon + 1;
        }
        // The event is still sent after the warning: "a:b:c" is logged under "a" and "b", and "c"
        // is dropped.
        if (parts.size() > 2) Debug::LogWarning(PROGRESSION_WARNING);
        names.push_back(parts[0]);
        if (parts.size() >= 2) names.push_back(parts[1]);
    }
    names.push_back(levelID);
    engine::GameAnalyticsSdk().NewProgressionEvent(status, names, score);
}

std::string GameAnalyticsManager::LevelID(int level) {
    // Widened before the sign is removed, since negating the lowest int would overflow in int.
    const long long value = level;
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Pads the digits without counting the sign: 7 becomes "0007", -12 gives "level_-0012", and
    // 12345 is already long enough and stays whole.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return std::string("level_") + (value < 0 ? "-" : "") + digits;
}

// Every underscore starts a new part, so "first_connection_group" becomes
// "first:connection:group". Colons already in the name are kept.
std::string GameAnalyticsManager::DesignID(std::string_view eventName) {
    std::string id(eventName);
    for (char& c : id)
        if (c == '_') c = ':';
    return id;
}

// Consent is held by the SDK's submission switch, not by a flag here, so it covers ad, progression
// and design events alike.
void GameAnalyticsManager::SetConsent(bool consent) { GameAnalytics::SetEnabledEventSubmission(consent); }

void GameAnalyticsManager::LogEvent(std::string_view eventName) { GameAnalytics::NewDesignEvent(DesignID(eventName)); }

// Two events that differ only in their data reach the SDK as the same design event.
void GameAnalyticsManager::LogEvent(std::string_view eventName, const AnalyticsData&) { LogEvent(eventName); }

void GameAnalyticsManager::LogEvent(std::string_view eventName, const AnalyticsData& data, float) {
    LogEvent(eventName, data);
}

}  // namespace Corvane
