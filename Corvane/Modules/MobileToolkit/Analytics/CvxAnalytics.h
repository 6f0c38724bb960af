#pragma once
// The analytics front end: every event goes through it to each analytics platform of the build.
//
// Start-up calls Initialize once. It waits for the player's consent answer when consent must
// still be asked; then, in a build that sends (a release build, or a debug build whose analytics
// settings say SendAnalyticsInDebug), it makes one instance of every registered platform in
// registration order, applies the stored consent when the player has answered, follows consent
// changes, listens to the ad manager's events and sends the session start.
//
// Events logged before that (the consent panel's own, for instance) are kept, up to
// MAX_EARLY_EVENTS in order, and sent right after the session start; a build that creates no
// platform drops them.
//
//   CvxAnalytics::RegisterPlatform<KilnAnalytics>("KilnAnalytics");   // RegisterMobileToolkitTypes
//   CvxAnalytics::LogLevelSuccess(level);
//   CvxAnalytics::LogEvent("connection_group", {{"high_quality", true}});
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Analytics/AnalyticsPlatform.h"

namespace Corvane {

class CvxAnalytics {
public:
    // The first three interstitials of a player's life are critical-path events.
    static constexpr int MAX_INTER_CRITICAL_PATH = 3;
    static constexpr std::size_t MAX_EARLY_EVENTS = 100;

    using PlatformFactory = std::function<std::unique_ptr<AnalyticsPlatform>()>;
    // The build's platforms, in the order they are made; a second registration of a name is
    // ignored.
    static void RegisterPlatform(std::string name, PlatformFactory factory);
    template <class T> static void RegisterPlatform(std::string name) {
        RegisterPlatform(std::move(name), [] { return std::unique_ptr<AnalyticsPlatform>(new T()); });
    }
    static std::vector<std::string> RegisteredPlatformNames();
    static void UnregisterPlatform(std::string_view name);

    static void Initialize();
    static bool IsInitialized();

    static void LogLevelStarted(int level, std::string_view progressionPhase = {});
    static void LogLevelSuccess(int level, std::optional<int> score = {}, std::string_view progressionPhase = {});
    static void LogLevelFailed(int level, std::optional<int> score = {}, std::string_view progressionPhase = {});
    static void LogSessionFromNotification(int notificationID);
    static void LogFloatingSpaceShown(std::string_view placementID);
    static void LogFloatingSpaceClicked(std::string_view placementID);
    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, const AnalyticsData& data);
    static void LogEvent(std::string_view eventName, const AnalyticsData& data, float valueToSum);

    // The platforms made (empty before initialisation and in a build that does not send).
    static std::vector<AnalyticsPlatform*> Platforms();
    // Events kept for the initialisation.
    static std::size_t QueuedEvents();
    // Forgets the kept events (the player asked to be forgotten); gives how many there were.
    static std::size_t DropQueuedEvents();

    // Back to a process that has not initialised: platforms, kept events and subscriptions go;
    // the registry stays (tests).
    static void Reset();
    // Initialised at once with exactly these platforms, without consent or ad subscriptions
    // (tests of callers that only need the events).
    static void UsePlatforms(std::vector<std::unique_ptr<AnalyticsPlatform>> platforms);

private:
    static void InitializeNow();
};

}  // namespace Corvane
