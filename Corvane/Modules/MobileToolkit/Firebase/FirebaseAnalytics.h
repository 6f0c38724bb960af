#pragma once
// The app-platform analytics as an analytics platform: events with one typed parameter per data
// entry, in order (32- and 64-bit integers as integers, booleans as 0 and 1, floats and doubles
// as floating values, texts as texts); the value to sum is not sent. Consent switches the
// collection.
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Analytics/AnalyticsPlatform.h"
#include "engine/platform/sdk/FirebaseSdk.h"

namespace Corvane::CvxFirebase {

class FirebaseAnalytics final : public AnalyticsPlatform {
public:
    void SetConsent(bool consent) override;
    void LogEvent(std::string_view eventName) override;
    void LogEvent(std::string_view eventName, const AnalyticsData& data) override;
    void LogEvent(std::string_view eventName, const AnalyticsData& data, float valueToSum) override;
    std::vector<std::string> GDPRForgetUser() override { return {}; }

    static std::vector<engine::FirebaseParameter> ToParameters(const AnalyticsData& data);
};

}  // namespace Corvane::CvxFirebase
