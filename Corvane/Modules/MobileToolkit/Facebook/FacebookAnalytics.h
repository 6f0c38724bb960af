#pragma once
// The social SDK as an analytics platform: events go out as app events (the value to sum only
// with the three-argument form). Until the SDK has initialised they are kept in order, without
// their value, and sent when FacebookManager raises OnInit; consent reaches the SDK only once it
// is up. Forget-me drops what is kept.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Analytics/AnalyticsPlatform.h"
#include "engine/core/Event.h"

namespace Corvane {

class FacebookAnalytics final : public AnalyticsPlatform {
public:
    struct BufferedEvent {
        std::string EventName;
        std::optional<AnalyticsData> Data;
    };

    FacebookAnalytics();

    void SetConsent(bool consent) override;
    void LogEvent(std::string_view eventName) override;
    void LogEvent(std::string_view eventName, const AnalyticsData& data) override;
    void LogEvent(std::string_view eventName, const AnalyticsData& data, float valueToSum) override;
    std::vector<std::string> GDPRForgetUser() override;

    void ShootBufferedEvents();
    const std::vector<BufferedEvent>& BufferedEvents() const { return m_bufferedEvents; }

private:
    std::vector<BufferedEvent> m_bufferedEvents;
    engine::Subscription m_onInit;
};

}  // namespace Corvane
