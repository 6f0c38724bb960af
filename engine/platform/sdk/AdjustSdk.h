#pragma once
// The attribution SDK's call surface: its scene component, configuration and start, events with
// callback and partner parameters, ad revenue, third-party sharing, forget-me and the
// conversion value.
//
// There is no such SDK here: AdjustSdk() is the current world's FakeAdjust, which records every
// call (SdkCallLog "adjust"), gives the device an attribution id when it starts and forgets it
// on forget-me. The app token is a client key: the log says a token came, never which.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/sdk/SdkCallLog.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

enum class AdjustEnvironment : std::int32_t { Sandbox = 0, Production = 1 };
enum class AdjustLogLevel : std::int32_t {
    Verbose = 1,
    Debug = 2,
    Info = 3,
    Warn = 4,
    Error = 5,
    Assert = 6,
    Suppress = 7
};

struct AdjustConfig {
    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Production;
    bool allowSuppressLogLevel = false;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    bool sendInBackground = false;
};

struct AdjustEvent {
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    std::string eventToken;
    Parameters callbackParameters;
    Parameters partnerParameters;
    void addCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
    void addPartnerParameter(std::string key, std::string value) {
        partnerParameters.emplace_back(std::move(key), std::move(value));
    }
    friend bool operator==(const AdjustEvent&, const AdjustEvent&) = default;
};

struct AdjustAdRevenue {
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
    void setRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
    friend bool operator==(const AdjustAdRevenue&, const AdjustAdRevenue&) = default;
};

// The SDK's object in the scene.
class AdjustComponent : public Component {};

class IAdjustSdk {
public:
    virtual ~IAdjustSdk() = default;
    virtual void start(const AdjustConfig& config) = 0;
    virtual void trackEvent(const AdjustEvent& event) = 0;
    virtual void trackAdRevenue(const AdjustAdRevenue& revenue) = 0;
    virtual void disableThirdPartySharing() = 0;
    virtual void gdprForgetMe() = 0;
    virtual void updateConversionValue(int value) = 0;
};

// The SDK of this platform: the current world's fake.
IAdjustSdk& AdjustSdk();

class FakeAdjust final : public IAdjustSdk {
public:
    explicit FakeAdjust(World& world);
    static FakeAdjust& Current();

    const SdkCallLog& Log() const { return m_log; }
    SdkCallLog& Log() { return m_log; }
    std::optional<AdjustConfig> Config() const { return m_config; }
    bool Started() const { return m_config.has_value(); }
    // The device's attribution id; empty before the start and after forget-me.
    const std::string& DeviceId() const { return m_deviceId; }
    bool ThirdPartySharing() const { return m_sharing; }
    bool Forgotten() const { return m_forgotten; }
    const std::vector<AdjustEvent>& Events() const { return m_events; }
    const std::vector<AdjustAdRevenue>& AdRevenues() const { return m_revenues; }

    void start(const AdjustConfig& config) override;
    void trackEvent(const AdjustEvent& event) override;
    void trackAdRevenue(const AdjustAdRevenue& revenue) override;
    void disableThirdPartySharing() override;
    void gdprForgetMe() override;
    void updateConversionValue(int value) override;

private:
    SdkCallLog m_log{SdkCallLog::kAdjust};
    std::optional<AdjustConfig> m_config;
    std::string m_deviceId;
    bool m_sharing = true;
    bool m_forgotten = false;
    std::vector<AdjustEvent> m_events;
    std::vector<AdjustAdRevenue> m_revenues;
};

}  // namespace engine
