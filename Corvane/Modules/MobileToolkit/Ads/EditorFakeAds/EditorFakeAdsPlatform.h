#pragma once
// Ads for development, with no provider: the banner, interstitial and rewarded video are UI
// templates loaded as resources ("EditorFakeAds_Banner", "EditorFakeAds_Interstitial",
// "EditorFakeAds_Rewarded") and shown over the game, whose buttons stand for the click, the
// close and the reward. Loads take 1 s (banner) or 2 s of game time on the ad manager's
// routines; the settings' FakeInterstitialsAvailable / FakeRewardedVideosAvailable switches turn
// the full-screen loads into failures.
//
// The ads are made under the ad manager's object, so they live as long as it does across
// scene loads. Each template has its own overlay canvas, drawn above the game's screens. A
// press on a child button is that button's alone: the root's button (the ad's click) never gets it.
#include <functional>
#include <memory>
#include <string>

#include "Corvane/Modules/MobileToolkit/Ads/AdPlatform.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseBannerAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

class EditorFakeAdsPlatform final : public AdPlatform {
public:
    static constexpr const char* kBannerTemplate = "EditorFakeAds_Banner";
    static constexpr const char* kInterstitialTemplate = "EditorFakeAds_Interstitial";
    static constexpr const char* kRewardedTemplate = "EditorFakeAds_Rewarded";

    void SetConsent(bool) override {}
    void PostInitialization() override {}
    std::unique_ptr<BaseBannerAd> CreateBanner(AdManager& manager) override;
    std::unique_ptr<BaseInterstitialAd> CreateInterstitial(AdManager& manager) override;
    std::unique_ptr<BaseRewardedAd> CreateRewardedVideo(AdManager& manager) override;

protected:
    void _Initialize() override {}
    engine::Routine _InitializeRoutine() override { co_return; }
    bool _HasPreinitialization() const override { return false; }
    bool _AsynchronousInitialization() const override { return false; }
};

class EditorFakeBannerAd final : public BaseBannerAd {
public:
    explicit EditorFakeBannerAd(AdManager& manager);
    ~EditorFakeBannerAd() override;
    void Destroy() override {}
    engine::GameObject* FakeBanner() const { return m_fakeBanner.Get(); }

protected:
    bool _PlatformAutomaticallyShowsOnLoad() const override { return false; }
    void ProviderLoad(const std::string& placementID) override;
    bool ProviderShow(const std::string& placementID) override;
    void ProviderHide() override;

private:
    engine::Handle<engine::GameObject> m_fakeBanner;
};

class EditorFakeInterstitialAd final : public BaseInterstitialAd {
public:
    explicit EditorFakeInterstitialAd(AdManager& manager) : BaseInterstitialAd(manager) {}
    ~EditorFakeInterstitialAd() override;
    engine::GameObject* FakeInterstitial() const { return m_fakeInterstitial.Get(); }

protected:
    void ProviderLoad(const std::string& placementID) override;
    bool ProviderShow(const std::string& placementID) override;

private:
    engine::Handle<engine::GameObject> m_fakeInterstitial;
};

class EditorFakeRewardedAd final : public BaseRewardedAd {
public:
    explicit EditorFakeRewardedAd(AdManager& manager) : BaseRewardedAd(manager) {}
    ~EditorFakeRewardedAd() override;
    engine::GameObject* FakeRewarded() const { return m_fakeRewarded.Get(); }

protected:
    void ProviderLoad(const std::string& placementID) override;
    bool ProviderShow(const std::string& placementID) override;

private:
    void DoReward();
    void Close();
    // Runs the action after `delay` seconds of game time, or at once for 0.
    void AddDelay(float delay, std::function<void()> action);

    engine::Handle<engine::GameObject> m_fakeRewarded;
};

}  // namespace Corvane
