#pragma once
// Base of the analytics platforms: it turns the semantic events (session, ads, levels) into
// named events with ordered parameters, which an adapter sends through its three LogEvent forms.
// An adapter may override single events to use its own SDK's event kinds.
//
// Counts ("count" of the full-screen ads) are read from the toolkit profile when the event is
// built; integers go out as 32-bit values, placement and network as texts.
#include <optional>
#include <string>
#include <string_view>

#include "Corvane/Modules/MobileToolkit/GDPR/IGDPRForgettable.h"
#include "engine/platform/AnalyticsSink.h"

namespace Corvane {

// Parameters of an event, in the order they are sent.
using AnalyticsData = engine::AnalyticsParameters;

class AnalyticsPlatform : public IGDPRForgettable {
public:
    ~AnalyticsPlatform() override = default;

    virtual void LogSession();
    virtual void LogSessionFromNotification(int notificationID);
    virtual void LogAdBannerShown(std::string_view placementID, std::string_view networkID);
    virtual void LogAdBannerClicked(std::string_view placementID, std::string_view networkID);
    virtual void LogAdInterstitialShown(std::string_view placementID, std::string_view networkID);
    virtual void LogAdInterstitialClicked(std::string_view placementID, std::string_view networkID);
    virtual void LogCriticalPathInterShown(int interID);
    virtual void LogCriticalPathInterClosed(int interID);
    virtual void LogAdRewardedShown(std::string_view placementID, std::string_view networkID);
    virtual void LogAdRewardedClicked(std::string_view placementID, std::string_view networkID);
    virtual void LogFloatingSpaceShown(std::string_view placementID);
    virtual void LogFloatingSpaceClicked(std::string_view placementID);
    virtual void LogLevelStarted(int level, std::string_view progressionPhase);
    virtual void LogLevelSuccess(int level, std::optional<int> score, std::string_view progressionPhase);
    virtual void LogLevelFailed(int level, std::optional<int> score, std::string_view progressionPhase);

    virtual void SetConsent(bool consent) = 0;
    virtual void LogEvent(std::string_view eventName) = 0;
    virtual void LogEvent(std::string_view eventName, const AnalyticsData& data) = 0;
    virtual void LogEvent(std::string_view eventName, const AnalyticsData& data, float valueToSum) = 0;

protected:
    static AnalyticsData LevelData(int level, std::optional<int> score, std::string_view progressionPhase);
};

}  // namespace Corvane
