#pragma once
// The attribution adapter ("Adjust", kind Attribution), a scene component over the attribution
// SDK (engine/platform/sdk/AdjustSdk.h).
//
// Its start adds the SDK's component, follows the ad manager's seen event (interstitial and
// rewarded shows are tracked as events with the analytics settings' show tokens) and the ad
// mediation SDK's revenue callbacks (tracked as ad revenue), starts the SDK with the settings'
// app token (sandbox when Adjust_ForceSandboxMode), and wires consent: refused analytics consent
// turns the SDK's third-party sharing off, and nothing here ever turns it back on. Forget-me
// reaches the SDK's gdprForgetMe.
//
// When the settings force another attribution provider, Instantiate destroys the object before
// its first frame, so the adapter never starts.
#include <array>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Analytics/AttributionPlatform.h"
#include "Corvane/Modules/MobileToolkit/Startup/IInstantiablePlatform.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/sdk/AdjustSdk.h"
#include "engine/platform/sdk/MaxSdk.h"

namespace Corvane {

class AdjustManager final : public AttributionPlatform<AdjustManager>, public IInstantiablePlatform {
public:
    static constexpr const char* kName = "Adjust";
    static constexpr const char* kRevenueSource = "applovin_max_sdk";
    static constexpr const char* kNoInterShowEvent =
        "[Adjust] There is no InterShowEvent defined in the Adjust settings. Consider adding this event to track inter "
        "shows with Adjust";
    static constexpr const char* kNoRewardedShowEvent =
        "[Adjust] There is no RewardedShowEvent defined in the Adjust settings. Consider adding this event to track "
        "rewarded shows with Adjust";

    static void StaticInit();

    engine::Routine Instantiate(engine::GameObject& platformObject) override;
    std::string GetName() override { return kName; }

    void Start() override;
    void OnDestroy() override;

    // An event with that token, with the parameters given (either may be none), tracked.
    static void LogEvent(const std::string& eventToken, const engine::AdjustEvent::Parameters* callbackParameters,
                         const engine::AdjustEvent::Parameters* partnerParameters);
    void AdManager_onAdSeen(AdType type, const std::string& placement, const std::string& network);
    void OnAdRevenuePaid(const std::string& adUnitId, const engine::MaxAdInfo& adInfo);
    void GDPRCallback();
    std::vector<std::string> GDPRForgetUser() override;

    engine::AdjustComponent* SdkComponent() const { return m_adjust.Get(); }

protected:
    void _RegisterAppForAdNetworkAttribution() override {}
    void _UpdateConversionValue(int value) override;

private:
    engine::Handle<engine::AdjustComponent> m_adjust;
    engine::Subscription m_seen, m_consentChanged;
    std::array<engine::Subscription, 3> m_revenue;
};

}  // namespace Corvane
