#pragma once
// An analytics platform that only records what it is sent, for tests of the callers: every
// event with its ordered parameters, and every consent it is given.
//
//   auto recorder = std::make_unique<RecordingAnalyticsPlatform>();
//   auto* events = &recorder->events;
//   CvxAnalytics::UsePlatforms(...std::move(recorder)...);
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Analytics/AnalyticsPlatform.h"

namespace Corvane {

class RecordingAnalyticsPlatform : public AnalyticsPlatform {
public:
    struct Event {
        std::string name;
        AnalyticsData data;
        std::optional<float> valueToSum;
        friend bool operator==(const Event&, const Event&) = default;
    };
    std::vector<Event> events;
    std::vector<bool> consents;
    int forgets = 0;

    void SetConsent(bool consent) override { consents.push_back(consent); }
    std::vector<std::string> GDPRForgetUser() override {
        ++forgets;
        return {};
    }
    void LogEvent(std::string_view eventName) override { events.push_back({std::string(eventName), {}, std::nullopt}); }
    void LogEvent(std::string_view eventName, const AnalyticsData& data) override {
        events.push_back({std::string(eventName), data, std::nullopt});
    }
    void LogEvent(std::string_view eventName, const AnalyticsData& data, float valueToSum) override {
        events.push_back({std::string(eventName), data, valueToSum});
    }
};

}  // namespace Corvane
