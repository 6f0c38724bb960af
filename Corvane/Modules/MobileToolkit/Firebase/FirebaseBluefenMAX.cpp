/*
 * Listens to the ad SDK's revenue callbacks for three ad formats and reports each payment as one
 * analytics event. Start fills m_revenue with the subscriptions and OnDestroy gives them back; the
 * handler between them is static and uses nothing of the component.
 */
#include "Corvane/Modules/MobileToolkit/Firebase/FirebaseBluefenMAX.h"

#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "engine/platform/sdk/FirebaseSdk.h"

namespace Corvane {

void FirebaseBluefenMAX::StaticInit() {
    MobileToolkitManager::AddInstantiablePlatform<FirebaseBluefenMAX>(PlatformType::Other, kName);
}

engine::Routine FirebaseBluefenMAX::Instantiate(engine::GameObject&) { co_return; }

void FirebaseBluefenMAX::Start() {
    engine::IMaxSdk& max = engine::MaxSdk();
    const engine::MaxAdFormat formats[] = {engine::MaxAdFormat::Interstitial, engine::MaxAdFormat::Banner,
                                           engine::MaxAdFormat::Rewarded};
    // Slot i of m_revenue belongs to formats[i], so the array size in the header and the list
    // above must stay equal, now three each; a new format needs both changed.
    for (std::size_t i = 0; i < m_revenue.size(); ++i)
        m_revenue[i] =
            max.Callbacks(formats[i])
                .OnAdRevenuePaidEvent.Subscribe(
                    [](std::string adUnitId, engine::MaxAdInfo info) { OnAdRevenuePaidEvent(adUnitId, info); }, this);
}

void FirebaseBluefenMAX::OnDestroy() {
    for (engine::Subscription& s : m_revenue) s.Reset();
}

// The separate ad unit id is ignored, as adInfo carries the one that is sent. The revenue goes out
// as it came, neither rounded nor scaled: 0.012 is sent as 0.012.
void FirebaseBluefenMAX::OnAdRevenuePaidEvent(const std::string&, const engine::MaxAdInfo& adInfo) {
    engine::FirebaseAnalyticsSdk().LogEvent("ad_impression", {
                                                                 {"ad_platform", std::string("AppLovin")},
                                                                 {"ad_source", adInfo.NetworkName},
                                                                 {"ad_unit_name", adInfo.AdUnitIdentifier},
                                                                 {"ad_format", adInfo.AdFormat},
                                                                 {"value", adInfo.Revenue},
                                                                 {"currency", std::string("USD")},
                                                             });
}

}  // namespace Corvane
