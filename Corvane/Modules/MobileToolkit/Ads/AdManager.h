#pragma once
// The provider-neutral front of advertising, on the toolkit's "Ads" object: it owns the ad
// platform named by the ad settings and at most one banner, interstitial and rewarded unit,
// applies the interstitial pacing, and raises the units' notifications as static events.
//
// Every static operation is safe without a manager: it answers false, 0 or nothing.
//
// Pacing: an interstitial is due when `m_MaxTriesBetweenInterstitials` (N >= 1) chances have
// come since the last full-screen ad, or more than `m_MaxTimeBetweenFullScreenAd` seconds have
// passed since it closed (or since initialisation); (0, 0) lets every one through and a
// negative limit switches its rule off. A chance is a level end that asks
// WillInterstitialBeShown: a "no" counts one try while an interstitial unit exists, a "yes"
// counts none and the ShowAd after it counts one, so with N the interstitial shows at every
// N-th chance. Time is the real-time clock since start, so changing the device clock neither
// blocks nor forces an ad.
#include <memory>
#include <string>
#include <string_view>

#include "Corvane/Modules/Core/ProtectedSingletonComponent.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdPlatform.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdType.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"

namespace Corvane {

class AdSettings;
class BaseAd;
class BaseBannerAd;
class BaseInterstitialAd;
class BaseRewardedAd;

class AdManager : public ProtectedSingletonComponent<AdManager> {
public:
    // Every status notification of a unit.
    static inline engine::Event<AdType, AdStatus> OnAdStatusChanged;
    // A unit's ad shows: type, placement name, network name. The seen counters are already saved.
    static inline engine::Event<AdType, std::string, std::string> OnAdSeen;
    static inline engine::Event<AdType, std::string, std::string> OnAdClicked;
    static inline engine::Event<AdType> OnAdClosed;

    int m_MaxTriesBetweenInterstitials = 0;
    int m_MaxTimeBetweenFullScreenAd = 0;

    // Whether the settings name a known platform (an unknown name is warned about).
    static bool HasPlatform();
    static bool IsInitialized();
    // Creates the platform and runs its pre-initialisation; start-up waits for it.
    static engine::Routine Preinitialize();
    // Starts the initialisation (at once, or after the player's consent answer when asked).
    static void Initialize();
    static void LoadAd(AdType type, std::string_view placementName = {});
    // Shows an ad of that type; true when showing started.
    static bool ShowAd(AdType type, std::string_view placementName = {});
    static void HideAd(AdType type);
    static bool IsAdReady(AdType type);
    // Whether ShowAd(Interstitial) would show now; a "no" counts as a try (see above).
    static bool WillInterstitialBeShown();
    static void SetMaxTriesBetweenInterstitials(int tries);
    static void SetMaxTimeBetweenFullScreenAds(int seconds);
    static bool IsBannerVisible();
    // The banner's top edge while it shows, else 0.
    static float BannerYMax();
    // Runs the routine on the manager's object; without a manager it is dropped unrun.
    static engine::RoutineHandle StaticStartCoroutine(engine::Routine routine);
    static std::string GetPlacementID(AdType type, std::string_view placementName);
    static bool FakeInterstitialsAvailable();
    static bool FakeRewardedVideosAvailable();

    // Before the pre-initialisation: a platform or settings of the caller's instead of those the
    // settings asset names (tests and tools). The settings must outlive the manager.
    void UsePlatform(std::unique_ptr<AdPlatform> platform);
    void UseSettings(const AdSettings* settings);

    // ---- for the units ----
    void AdSeen(AdType type, const std::string& placementName, const std::string& networkName);
    void AdClicked(AdType type, const std::string& placementName, const std::string& networkName);
    void AdClosed(AdType type);
    void SendAdStatusNotification(AdType type, AdStatus status);
    BaseAd* GetAd(AdType type) const;
    std::string DefaultPlacementName(AdType type) const;
    std::string PlacementID(AdType type, std::string_view placementName) const;
    const AdSettings* Settings() const;
    AdPlatform* Platform() const { return m_activePlatform.get(); }

    AdManager();
    ~AdManager() override;
    void Awake() override;
    void OnDestroy() override;

private:
    static AdManager* Get();
    static bool IsPlaytest();
    static double Now();
    engine::Routine PreinitializeRoutine();
    engine::Routine InitializeRoutine();
    bool DoShowAd(AdType type, std::string_view placementName);
    bool PassesPacing(int tries) const;
    void OnGDPRConsentChanged();

    std::unique_ptr<AdPlatform> m_activePlatform;
    bool m_isInitialized = false;
    bool m_initializationStarted = false;
    std::unique_ptr<BaseBannerAd> m_banner;
    std::unique_ptr<BaseInterstitialAd> m_interstitial;
    std::unique_ptr<BaseRewardedAd> m_rewardedVideo;
    int m_interstitialTriesSinceLast = 0;
    double m_lastFullScreenAdTimestamp = 0.0;
    const AdSettings* m_Settings = nullptr;
    bool m_settingsGiven = false;
};

}  // namespace Corvane
