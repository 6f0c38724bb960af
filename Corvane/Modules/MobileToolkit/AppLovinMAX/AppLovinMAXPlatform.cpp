/*
 * Connects the MAX SDK to the ad units' base classes. Preinitialize either starts the SDK and
 * waits for its signal, or records a start error that the Create methods copy into each new unit,
 * so units have to be created after it has ended. A unit subscribes in its constructor to the
 * callbacks of its own ad format. From then on ProviderLoad and ProviderShow mostly make requests,
 * and the outcome comes back through those callbacks as OnLoadSuccess, OnLoadError, OnShow,
 * OnShowError or OnHide.
 */
#include "Corvane/Modules/MobileToolkit/AppLovinMAX/AppLovinMAXPlatform.h"

#include <algorithm>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/input/Screen.h"

namespace Corvane {
namespace {

// The callbacks every unit maps the same way; the unit keeps the subscriptions.
template <class Unit>
void SubscribeCommon(Unit& unit, engine::MaxAdCallbacks& callbacks, engine::Subscription& loaded,
                     engine::Subscription& failed, engine::Subscription& clicked, engine::Subscription& hidden) {
    // The handlers hold the unit by reference, so the subscriptions are written into the unit's
    // own members and must not outlive it.
    loaded = callbacks.OnAdLoadedEvent.Subscribe([&unit](std::string, engine::MaxAdInfo) { unit.OnLoadSuccess(); });
    failed = callbacks.OnAdLoadFailedEvent.Subscribe(
        [&unit](std::string, engine::MaxErrorInfo error) { unit.OnLoadError(error.ToString()); });
    clicked = callbacks.OnAdClickedEvent.Subscribe([&unit](std::string, engine::MaxAdInfo) { unit.OnClick(); });
    hidden = callbacks.OnAdHiddenEvent.Subscribe([&unit](std::string, engine::MaxAdInfo) { unit.OnHide(); });
}

}  // namespace

// ---- platform ----

void AppLovinMAXPlatform::SetConsent(bool consent) { engine::MaxSdk().SetHasUserConsent(consent); }

std::unique_ptr<BaseBannerAd> AppLovinMAXPlatform::CreateBanner(AdManager& manager) {
    return std::make_unique<ALMBannerAd>(manager, m_BannerPosition, m_BannerBGColor, m_startError);
}

std::unique_ptr<BaseInterstitialAd> AppLovinMAXPlatform::CreateInterstitial(AdManager& manager) {
    return std::make_unique<ALMInterstitialAd>(manager, m_startError);
}

std::unique_ptr<BaseRewardedAd> AppLovinMAXPlatform::CreateRewardedVideo(AdManager& manager) {
    return std::make_unique<ALMRewardedVideoAd>(manager, m_startError);
}

void AppLovinMAXPlatform::VisitAdSettings(AdSettingsVisitor& v) {
    v("m_BannerPosition", m_BannerPosition, {"Banner position", "Banner"});
    v("m_BannerBGColor", m_BannerBGColor, {"Banner background colour", "Banner"});
    v("m_AppKey", m_AppKey, {"SDK key", "General"});
    v("m_AdMobAndroidAppID", m_AdMobAndroidAppID, {"AdMob Android app id", "AdMob"});
    v("m_AdMobiOSAppID", m_AdMobiOSAppID, {"AdMob iOS app id", "AdMob"});
    v("m_AdMobAndroidAppIDChina", m_AdMobAndroidAppIDChina, {"AdMob Android app id (China)", "AdMob"});
    v("m_AdMobiOSAppIDChina", m_AdMobiOSAppIDChina, {"AdMob iOS app id (China)", "AdMob"});
}

engine::Routine AppLovinMAXPlatform::Preinitialize() {
    // Ends the routine instead of waiting, because an SDK that is never started would never raise
    // the event the loop below depends on. m_Initialized stays false on this path.
    if (m_AppKey.empty()) {
        m_startError = kMissingKeyError;
        Debug::LogError(kMissingKeyError);
        co_return;
    }
    engine::IMaxSdk& sdk = engine::MaxSdk();
    // Subscribed before InitializeSdk, so that an SDK reporting completion during that call is not
    // missed; otherwise the loop below would never end. The configuration is stored before the
    // flag, so whoever sees m_Initialized set also finds the configuration.
    m_sdkInitialized = sdk.OnSdkInitializedEvent.Subscribe([this](engine::MaxSdkConfiguration configuration) {
        m_ActiveSDKConfiguration = configuration;
        m_Initialized = true;
    });
    sdk.SetSdkKey(m_AppKey);
    sdk.InitializeSdk();
    while (!m_Initialized) co_await engine::NextFrame{};
}

// ---- banner ----

ALMBannerAd::ALMBannerAd(AdManager& manager, engine::MaxBannerPosition position, engine::Color color,
                         std::string startError)
    : BaseBannerAd(manager), m_Position(position), m_bgColor(color), m_startError(std::move(startError)) {
    engine::MaxAdCallbacks& callbacks = engine::MaxSdk().Banner;
    SubscribeCommon(*this, callbacks, m_loaded, m_loadFailed, m_clicked, m_collapsed);
    m_revenue = callbacks.OnAdRevenuePaidEvent.Subscribe([this](std::string, engine::MaxAdInfo info) {
        SetNetworkID(info.NetworkName);
        OnShow();
    });
}

void ALMBannerAd::ProviderLoad(const std::string& placementID) {
    // The failure is reported within this call, without touching the SDK, so OnLoadError runs
    // before ProviderLoad returns.
    if (!m_startError.empty()) return OnLoadError(m_startError);
    // The SDK loads and refreshes a created banner by itself.
    if (!m_bannerCreated) {
        // Position and background colour are handed over only here, together with the creation;
        // later loads make no SDK call.
        engine::IMaxSdk& sdk = engine::MaxSdk();
        sdk.CreateBanner(placementID, m_Position);
        sdk.SetBannerBackgroundColor(placementID, m_bgColor);
        m_bannerCreated = true;
    }
    m_PlacementID = placementID;
}

bool ALMBannerAd::ProviderShow(const std::string&) {
    // Uses the id kept by ProviderLoad, not the argument. No readiness is checked, so the answer
    // is true in every case, unlike the two full-screen units.
    engine::MaxSdk().ShowBanner(m_PlacementID);
    OnShow();
    return true;
}

void ALMBannerAd::ProviderHide() {
    // The hide is reported here directly, without waiting for the SDK's hidden event.
    engine::MaxSdk().HideBanner(m_PlacementID);
    OnHide();
}

float ALMBannerAd::YMax(const engine::MaxBannerLayout& layout, float screenWidth, float screenHeight) {
    // A width of zero also has to be caught because the formula below divides by it.
    if (layout.width <= 0.0f) return DEFAULT_BANNER_HEIGHT;
    // With a 320 x 50 layout on a 1080 x 2640 screen, 50 * 1080 / 320 + 20 = 188.75, below the cap
    // of 198. On a 1080 x 1920 screen the cap is 144 and wins.
    return std::min(layout.height * screenWidth / layout.width + BANNER_MARGIN, screenHeight * MAX_SCREEN_SHARE);
}

float ALMBannerAd::GetYMax() const {
    const engine::MaxBannerLayout layout = engine::MaxSdk().GetBannerLayout(m_PlacementID);
    return YMax(layout, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

void ALMBannerAd::Destroy() {
    // Hidden first, while the SDK still has the banner to hide.
    Hide();
    engine::MaxSdk().DestroyBanner(m_PlacementID);
}

// ---- interstitial ----

ALMInterstitialAd::ALMInterstitialAd(AdManager& manager, std::string startError)
    : BaseInterstitialAd(manager), m_startError(std::move(startError)) {
    engine::MaxAdCallbacks& callbacks = engine::MaxSdk().Interstitial;
    SubscribeCommon(*this, callbacks, m_loaded, m_loadFailed, m_clicked, m_hidden);
    // Covers an ad that was ready when ProviderShow asked for it but then could not be displayed;
    // by that time ProviderShow has already returned true.
    m_displayFailed = callbacks.OnAdDisplayFailedEvent.Subscribe(
        [this](std::string, engine::MaxErrorInfo error, engine::MaxAdInfo) { OnShowError(error.ToString()); });
    m_revenue = callbacks.OnAdRevenuePaidEvent.Subscribe([this](std::string, engine::MaxAdInfo info) {
        SetNetworkID(info.NetworkName);
        OnShow();
    });
}

void ALMInterstitialAd::ProviderLoad(const std::string& placementID) {
    if (!m_startError.empty()) return OnLoadError(m_startError);
    engine::MaxSdk().LoadInterstitial(placementID);
}

bool ALMInterstitialAd::ProviderShow(const std::string& placementID) {
    engine::IMaxSdk& sdk = engine::MaxSdk();
    // False means nothing was requested from the SDK. True means only that the show was requested;
    // how it went arrives later through m_revenue or m_displayFailed.
    if (!sdk.IsInterstitialReady(placementID)) {
        Debug::LogError(kNotReadyError);
        return false;
    }
    sdk.ShowInterstitial(placementID);
    return true;
}

// ---- rewarded video ----

ALMRewardedVideoAd::ALMRewardedVideoAd(AdManager& manager, std::string startError)
    : BaseRewardedAd(manager), m_startError(std::move(startError)) {
    engine::MaxAdCallbacks& callbacks = engine::MaxSdk().Rewarded;
    SubscribeCommon(*this, callbacks, m_loaded, m_loadFailed, m_clicked, m_hidden);
    m_displayFailed = callbacks.OnAdDisplayFailedEvent.Subscribe(
        [this](std::string, engine::MaxErrorInfo error, engine::MaxAdInfo) { OnShowError(error.ToString()); });
    m_revenue = callbacks.OnAdRevenuePaidEvent.Subscribe([this](std::string, engine::MaxAdInfo info) {
        SetNetworkID(info.NetworkName);
        OnShow();
    });
    // The reward has its own event, and neither showing nor hiding the ad calls OnRewardSuccess
    // here. The reward's contents are ignored: only the fact that it was granted is passed on.
    m_reward = callbacks.OnAdReceivedRewardEvent.Subscribe(
        [this](std::string, engine::MaxReward, engine::MaxAdInfo) { OnRewardSuccess(); });
}

void ALMRewardedVideoAd::ProviderLoad(const std::string& placementID) {
    if (!m_startError.empty()) return OnLoadError(m_startError);
    engine::MaxSdk().LoadRewardedAd(placementID);
}

bool ALMRewardedVideoAd::ProviderShow(const std::string& placementID) {
    engine::IMaxSdk& sdk = engine::MaxSdk();
    // Readiness is asked at show time, since a load that succeeded earlier does not prove the ad
    // can still be shown.
    if (!sdk.IsRewardedAdReady(placementID)) {
        Debug::LogError(kNotReadyError);
        return false;
    }
    sdk.ShowRewardedAd(placementID);
    return true;
}

}  // namespace Corvane
