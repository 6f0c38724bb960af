#pragma once
// The game analytics adapter, in two roles held by two instances: as a plug-in platform
// ("GameAnalytics", kind Analytics) start-up makes one to start the SDK on its object; as an
// analytics platform the analytics front makes another that maps the toolkit's events onto the
// SDK's own kinds:
//
// - ad shows and clicks become ad events (network "default" when none is known; floating
//   spaces have the type Undefined);
// - level events become progression events with the level id "level_0007" (at least four
//   digits) after the phase's first two parts ("world:zone"); critical-path interstitials become
//   progression events "critical_inter" with their index;
// - every other event becomes a design event whose id is its name with "_" turned into ":"
//   ("session_start" is session:start); its data and value are not sent.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Analytics/AnalyticsPlatform.h"
#include "Corvane/Modules/MobileToolkit/Startup/IInstantiablePlatform.h"
#include "engine/platform/sdk/GameAnalyticsSdk.h"

namespace Corvane {

class GameAnalyticsManager final : public AnalyticsPlatform, public IInstantiablePlatform {
public:
    static constexpr const char* kName = "GameAnalytics";
    static constexpr std::string_view PROGRESSION_WARNING =
        "[GameAnalytics] Trying to send more than 2 dimensions as progression phase, only the first 2 will be "
        "processed";

    // Registers the plug-in role with the toolkit manager.
    static void StaticInit();

    // Plug-in role: the SDK's component on the object, its special-event routines stopped, the
    // SDK started with its ad revenue hook and the remote configuration's handler.
    engine::Routine Instantiate(engine::GameObject& platformObject) override;
    std::string GetName() override { return kName; }

    void LogAdBannerShown(std::string_view placementID, std::string_view networkID) override;
    void LogAdBannerClicked(std::string_view placementID, std::string_view networkID) override;
    void LogAdInterstitialShown(std::string_view placementID, std::string_view networkID) override;
    void LogAdInterstitialClicked(std::string_view placementID, std::string_view networkID) override;
    void LogAdRewardedShown(std::string_view placementID, std::string_view networkID) override;
    void LogAdRewardedClicked(std::string_view placementID, std::string_view networkID) override;
    void LogFloatingSpaceShown(std::string_view placementID) override;
    void LogFloatingSpaceClicked(std::string_view placementID) override;
    void LogCriticalPathInterShown(int interID) override;
    void LogCriticalPathInterClosed(int interID) override;
    void LogLevelStarted(int level, std::string_view progressionPhase) override;
    void LogLevelSuccess(int level, std::optional<int> score, std::string_view progressionPhase) override;
    void LogLevelFailed(int level, std::optional<int> score, std::string_view progressionPhase) override;

    void SetConsent(bool consent) override;
    void LogEvent(std::string_view eventName) override;
    void LogEvent(std::string_view eventName, const AnalyticsData& data) override;
    void LogEvent(std::string_view eventName, const AnalyticsData& data, float valueToSum) override;
    std::vector<std::string> GDPRForgetUser() override { return {}; }

    // "level_0007"; a negative level keeps its sign before the digits.
    static std::string LevelID(int level);
    // The event name as a design id: every "_" becomes ":".
    static std::string DesignID(std::string_view eventName);

private:
    static void LogLevel(engine::GAProgressionStatus status, int level, std::optional<int> score,
                         std::string_view phase);
};

}  // namespace Corvane
