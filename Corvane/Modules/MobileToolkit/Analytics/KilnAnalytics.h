#pragma once
// The analytics platform that sends to the platform's own analytics service
// (engine/platform/AnalyticsSink.h: analytics.jsonl in the data folder on desktop). It keeps
// every default event. Consent changes nothing here: the service has no switch of its own, and
// the front only creates platforms once consent allows.
#include "Corvane/Modules/MobileToolkit/Analytics/AnalyticsPlatform.h"

namespace Corvane {

class KilnAnalytics : public AnalyticsPlatform {
public:
    void SetConsent(bool consent) override;
    // Deletes what the service wrote (analytics.jsonl and its rolled-over copy).
    std::vector<std::string> GDPRForgetUser() override;
    void LogEvent(std::string_view eventName) override;
    void LogEvent(std::string_view eventName, const AnalyticsData& data) override;
    // The service has no value to sum: the value is dropped.
    void LogEvent(std::string_view eventName, const AnalyticsData& data, float valueToSum) override;
};

}  // namespace Corvane
