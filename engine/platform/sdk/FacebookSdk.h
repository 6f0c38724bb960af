#pragma once
// The social SDK's call surface: initialisation with a completion callback, app activation,
// advertiser-id collection and automatic app-event logging switches, app events with an
// optional value to sum and parameters, and its codeless UI-tracking component.
//
// There is no such SDK here: FacebookSdk() is the current world's FakeFacebook, which records
// every call (SdkCallLog "facebook") and reports itself initialised `initFrames` frames after
// Init (negative: only when the test calls CompleteInit).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/sdk/SdkAnswerQueue.h"
#include "engine/platform/sdk/SdkCallLog.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

// The SDK's automatic tracking of UI interactions.
class FacebookCodelessTracking : public Component {};

class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;
    virtual bool IsInitialized() = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                             const AnalyticsParameters& parameters) = 0;
};

// The SDK of this platform: the current world's fake.
IFacebookSdk& FacebookSdk();

class FakeFacebook final : public IFacebookSdk {
public:
    struct AppEvent {
        std::string name;
        std::optional<float> valueToSum;
        AnalyticsParameters parameters;
        friend bool operator==(const AppEvent&, const AppEvent&) = default;
    };

    explicit FakeFacebook(World& world);
    static FakeFacebook& Current();

    int initFrames = 1;
    // Ends a pending Init now (tests: "initialised later").
    void CompleteInit();

    const SdkCallLog& Log() const { return m_log; }
    SdkCallLog& Log() { return m_log; }
    const std::vector<AppEvent>& AppEvents() const { return m_events; }
    std::optional<bool> AdvertiserIDCollection() const { return m_advertiserId; }
    std::optional<bool> AutoLogAppEvents() const { return m_autoLog; }
    int Activations() const { return m_activations; }

    bool IsInitialized() override { return m_initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void SetAdvertiserIDCollectionEnabled(bool enabled) override;
    void SetAutoLogAppEventsEnabled(bool enabled) override;
    void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                     const AnalyticsParameters& parameters) override;

private:
    SdkCallLog m_log{SdkCallLog::kFacebook};
    SdkAnswerQueue m_answers;
    bool m_initialized = false;
    std::vector<std::function<void()>> m_onInit;
    std::vector<AppEvent> m_events;
    std::optional<bool> m_advertiserId, m_autoLog;
    int m_activations = 0;
};

}  // namespace engine
