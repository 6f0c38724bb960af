#pragma once
// The ad mediation adapter ("Corvane.AppLovinMAXPlatform" in the ad settings) and its three
// units over the mediation SDK (engine/platform/sdk/MaxSdk.h).
//
// The SDK key is configuration, never code: pre-initialisation reads the settings table's
// "m_AppKey" before it starts the SDK. Without a key it logs one error and starts nothing, and
// every load then fails with that reason. The key is handed to the SDK only, never to a log.
//
// The SDK's revenue callback is the units' "shown" signal: the network name is taken from it,
// then the unit reports the show (a refreshing banner reports again at each refresh). An ad the
// SDK says is not ready at show time is a failed show: the unit logs the flow error and the
// base loads again.
#include <memory>
#include <optional>
#include <string>

#include "Corvane/Modules/MobileToolkit/Ads/AdPlatform.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseBannerAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/platform/sdk/MaxSdk.h"

namespace Corvane {

class AppLovinMAXPlatform final : public AdPlatform {
public:
    static constexpr const char* kFullName = "Corvane.AppLovinMAXPlatform";
    static constexpr const char* kMissingKeyError =
        "[AppLovinMAX] The ad settings hold no SDK key (m_AppKey): the ad SDK is not started and no ad loads";

    engine::MaxBannerPosition m_BannerPosition = engine::MaxBannerPosition::BottomCenter;
    engine::Color m_BannerBGColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string m_AppKey;
    // The ad network's application ids, kept for the build tools; not read at run time.
    std::string m_AdMobAndroidAppID = "ca-app-pub-XXXXXXXXXXXXXXXX~YYYYYYYYYY";
    std::string m_AdMobiOSAppID = "ca-app-pub-XXXXXXXXXXXXXXXX~YYYYYYYYYY";
    std::string m_AdMobAndroidAppIDChina = "ca-app-pub-XXXXXXXXXXXXXXXX~YYYYYYYYYY";
    std::string m_AdMobiOSAppIDChina = "ca-app-pub-XXXXXXXXXXXXXXXX~YYYYYYYYYY";
    bool m_Initialized = false;
    std::optional<engine::MaxSdkConfiguration> m_ActiveSDKConfiguration;

    void SetConsent(bool consent) override;
    void PostInitialization() override {}
    std::unique_ptr<BaseBannerAd> CreateBanner(AdManager& manager) override;
    std::unique_ptr<BaseInterstitialAd> CreateInterstitial(AdManager& manager) override;
    std::unique_ptr<BaseRewardedAd> CreateRewardedVideo(AdManager& manager) override;
    engine::Routine Preinitialize() override;
    void VisitAdSettings(AdSettingsVisitor& visitor) override;
    const std::string& GetAppKey() const { return m_AppKey; }
    // Why the SDK did not start (empty while it did or may still).
    const std::string& StartError() const { return m_startError; }

protected:
    void _Initialize() override {}
    engine::Routine _InitializeRoutine() override { co_return; }
    bool _HasPreinitialization() const override { return true; }
    bool _AsynchronousInitialization() const override { return false; }

private:
    engine::Subscription m_sdkInitialized;
    std::string m_startError;
};

class ALMBannerAd final : public BaseBannerAd {
public:
    static constexpr float BANNER_MARGIN = 20.0f;
    static constexpr float MAX_SCREEN_SHARE = 0.075f;

    ALMBannerAd(AdManager& manager, engine::MaxBannerPosition position, engine::Color color,
                std::string startError = {});

    // The banner's top edge: its layout scaled to the screen's width plus a margin, at most
    // 7.5 % of the screen's height; 145 while the SDK gives no layout.
    float GetYMax() const override;
    void Destroy() override;
    bool BannerCreated() const { return m_bannerCreated; }

    // The formula on its own (screen and layout in pixels).
    static float YMax(const engine::MaxBannerLayout& layout, float screenWidth, float screenHeight);

protected:
    bool _PlatformAutomaticallyShowsOnLoad() const override { return false; }
    void ProviderLoad(const std::string& placementID) override;
    bool ProviderShow(const std::string& placementID) override;
    void ProviderHide() override;

private:
    engine::MaxBannerPosition m_Position;
    engine::Color m_bgColor;
    bool m_bannerCreated = false;
    std::string m_startError;
    engine::Subscription m_loaded, m_loadFailed, m_clicked, m_collapsed, m_revenue;
};

class ALMInterstitialAd final : public BaseInterstitialAd {
public:
    static constexpr const char* kNotReadyError = "Flow error in ad management!";

    explicit ALMInterstitialAd(AdManager& manager, std::string startError = {});

protected:
    void ProviderLoad(const std::string& placementID) override;
    bool ProviderShow(const std::string& placementID) override;

private:
    std::string m_startError;
    engine::Subscription m_loaded, m_loadFailed, m_displayFailed, m_hidden, m_clicked, m_revenue;
};

class ALMRewardedVideoAd final : public BaseRewardedAd {
public:
    static constexpr const char* kNotReadyError = "[AdFlow] Flow error in ad management!";

    explicit ALMRewardedVideoAd(AdManager& manager, std::string startError = {});

protected:
    void ProviderLoad(const std::string& placementID) override;
    bool ProviderShow(const std::string& placementID) override;

private:
    std::string m_startError;
    engine::Subscription m_loaded, m_loadFailed, m_displayFailed, m_hidden, m_clicked, m_revenue, m_reward;
};

}  // namespace Corvane
