#pragma once
// Ad revenue for the app-platform analytics ("FirebaseBluefen", kind Other): every revenue
// callback of the ad mediation SDK (banners, interstitials, rewarded videos) becomes the event
// "ad_impression" with ad_platform "AppLovin", ad_source (network), ad_unit_name, ad_format,
// value (the revenue) and currency "USD", in that order.
#include <array>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Startup/IInstantiablePlatform.h"
#include "engine/core/Event.h"
#include "engine/platform/sdk/MaxSdk.h"
#include "engine/scene/Component.h"

namespace Corvane {

class FirebaseBluefenMAX final : public engine::Component, public IInstantiablePlatform {
public:
    static constexpr const char* kName = "FirebaseBluefen";

    static void StaticInit();

    engine::Routine Instantiate(engine::GameObject& platformObject) override;
    std::string GetName() override { return kName; }

    void Start() override;
    void OnDestroy() override;

    static void OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::MaxAdInfo& adInfo);

private:
    std::array<engine::Subscription, 3> m_revenue;
};

}  // namespace Corvane
