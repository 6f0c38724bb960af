/*
 * Carries ad and consent news from the toolkit to the Adjust SDK: shown ads become events, paid
 * impressions become ad revenue, and refused consent becomes a sharing opt-out. StaticInit offers
 * the class to the toolkit, Instantiate may remove its object again, and Start subscribes to the
 * sources and then starts the SDK. The subscriptions call back into this component, so they are
 * held as members and released in OnDestroy.
 */
#include "Corvane/Modules/MobileToolkit/Adjust/AdjustManager.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"

namespace Corvane {

using Ask = MobileToolkitProfile::AskConsentBehaviour;

void AdjustManager::StaticInit() {
    MobileToolkitManager::AddInstantiablePlatform<AdjustManager>(PlatformType::Attribution, kName);
}

engine::Routine AdjustManager::Instantiate(engine::GameObject& platformObject) {
    const AnalyticsSettings* settings = AnalyticsSettings::GetSettings();
    // Missing settings remove the object too, just as a different forced provider does.
    if (!settings || !settings->ShouldInstantiateAttribution(AnalyticsSettings::ForcedAttributionPlatform::Adjust))
        engine::Destroy(&platformObject);
    // Nothing is awaited here; co_return is what makes the function a coroutine, as its Routine
    // result needs.
    co_return;
}

void AdjustManager::Start() {
    m_adjust = gameObject()->AddComponent<engine::AdjustComponent>();

    m_seen = AdManager::OnAdSeen.Subscribe(
        [this](AdType type, const std::string& placement, const std::string& network) {
            AdManager_onAdSeen(type, placement, network);
        },
        this);
    engine::IMaxSdk& max = engine::MaxSdk();
    const engine::MaxAdFormat formats[] = {engine::MaxAdFormat::Banner, engine::MaxAdFormat::Interstitial,
                                           engine::MaxAdFormat::Rewarded};
    // Formats and subscriptions are paired by index, so a further ad format needs both arrays
    // extended together.
    for (std::size_t i = 0; i < m_revenue.size(); ++i)
        m_revenue[i] =
            max.Callbacks(formats[i])
                .OnAdRevenuePaidEvent.Subscribe(
                    [this](std::string adUnitId, engine::MaxAdInfo info) { OnAdRevenuePaid(adUnitId, info); }, this);

    const AnalyticsSettings* settings = AnalyticsSettings::GetSettings();
    engine::AdjustConfig config;
    config.appToken = settings ? settings->GetAdjustAppToken() : std::string();
    // The sandbox needs both settings and the flag; without settings the environment is
    // Production.
    config.environment = settings && settings->Adjust_ForceSandboxMode ? engine::AdjustEnvironment::Sandbox
                                                                       : engine::AdjustEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = engine::AdjustLogLevel::Suppress;
    config.sendInBackground = false;
    engine::AdjustSdk().start(config);

    m_consentChanged = GDPR::OnConsentChanged.Subscribe([this] { GDPRCallback(); }, this);
    const MobileToolkitProfile& profile = MobileToolkitProfile::Instance();
    // There are three cases: a question still to be asked waits for its answer, an earlier refusal
    // opts out now, and otherwise sharing is left as it is.
    if (profile.AskConsent() == Ask::ShouldAsk) {
        // Through a handle: the answer may come after this component is gone.
        const engine::Handle<AdjustManager> self(this);
        GDPR::AddConsentCallback(GDPRConsentCallback(this, [self] {
            if (AdjustManager* live = self.Get()) live->GDPRCallback();
        }));
    } else if (profile.AskConsent() == Ask::HasAsked && !profile.AnalyticsConsent()) {
        engine::AdjustSdk().disableThirdPartySharing();
    }

    PostInitialization();
}

void AdjustManager::OnDestroy() {
    // The subscriptions go before the base class cleans up, because their callbacks hold a raw
    // pointer to this component.
    m_seen.Reset();
    m_consentChanged.Reset();
    for (engine::Subscription& s : m_revenue) s.Reset();
    AttributionPlatform<AdjustManager>::OnDestroy();
}

void AdjustManager::LogEvent(const std::string& eventToken, const engine::AdjustEvent::Parameters* callbackParameters,
                             const engine::AdjustEvent::Parameters* partnerParameters) {
    engine::AdjustEvent event;
    event.eventToken = eventToken;
    if (callbackParameters)
        for (const auto& [key, value] : *callbackParameters) event.addCallbackParameter(key, value);
    if (partnerParameters)
        for (const auto& [key, value] : *partnerParameters) event.addPartnerParameter(key, value);
    engine::AdjustSdk().trackEvent(event);
}

// Banner shows end in the last branch and send nothing. For the other two types an empty token,
// whether unset or due to missing settings, logs a warning instead of sending an event without a
// token.
void AdjustManager::AdManager_onAdSeen(AdType type, const std::string&, const std::string&) {
    const AnalyticsSettings* settings = AnalyticsSettings::GetSettings();
    std::string token;
    if (type == AdType::Interstitial) {
        token = settings ? settings->GetAdjustInterShowEvent() : std::string();
        if (token.empty()) return Debug::LogWarning(kNoInterShowEvent);
    } else if (type == AdType::RewardedVideo) {
        token = settings ? settings->GetAdjustRewardShowEvent() : std::string();
        if (token.empty()) return Debug::LogWarning(kNoRewardedShowEvent);
    } else {
        return;
    }
    LogEvent(token, nullptr, nullptr);
}

void AdjustManager::OnAdRevenuePaid(const std::string& adUnitId, const engine::MaxAdInfo& adInfo) {
    engine::AdjustAdRevenue revenue;
    revenue.source = kRevenueSource;
    // The amount is passed on unconverted and labelled as US dollars.
    revenue.setRevenue(adInfo.Revenue, "USD");
    revenue.adRevenueNetwork = adInfo.NetworkName;
    revenue.adRevenueUnit = adUnitId;
    revenue.adRevenuePlacement = adInfo.Placement;
    engine::AdjustSdk().trackAdRevenue(revenue);
}

// Takes no answer as an argument but reads the profile, so the new consent must be stored there
// before this runs.
void AdjustManager::GDPRCallback() {
    if (!MobileToolkitProfile::Instance().AnalyticsConsent()) engine::AdjustSdk().disableThirdPartySharing();
}

std::vector<std::string> AdjustManager::GDPRForgetUser() {
    engine::AdjustSdk().gdprForgetMe();
    return {"attribution device id"};
}

void AdjustManager::_UpdateConversionValue(int value) { engine::AdjustSdk().updateConversionValue(value); }

}  // namespace Corvane
