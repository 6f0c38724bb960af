#pragma once
// The ad mediation SDK's call surface (initialisation with a key, consent, banners,
// interstitials, rewarded videos) and its callbacks, one set of events per format.
//
// There is no such SDK here: MaxSdk() is the current world's FakeMaxSdk, which records every
// call and every answer (SdkCallLog "applovin-max") and answers as its scripts say, a few frames
// later, in the PlatformCallbacks phase. Tests script it, or raise the callbacks themselves:
//
//   FakeMaxSdk& max = FakeMaxSdk::Current();
//   max.ScriptOf(MaxAdFormat::Interstitial).fill = false;     // loads fail
//   max.RaiseRevenuePaid(MaxAdFormat::Banner, "banner-id");   // a banner refresh
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/platform/sdk/SdkAnswerQueue.h"
#include "engine/platform/sdk/SdkCallLog.h"

namespace engine {

class World;

enum class MaxBannerPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};

enum class MaxAdFormat : std::int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };

struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "BANNER", "INTER", "REWARDED"
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    double Revenue = 0.0;
};

struct MaxErrorInfo {
    int Code = 0;
    std::string Message;
    std::string ToString() const;
};

struct MaxReward {
    std::string Label;
    int Amount = 0;
};

struct MaxSdkConfiguration {
    bool IsSuccessfullyInitialized = false;
    std::string CountryCode;
};

// The banner's rectangle in screen pixels.
struct MaxBannerLayout {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// The callbacks of one format (the banner's "hidden" is its collapse; it has no reward).
struct MaxAdCallbacks {
    Event<std::string, MaxAdInfo> OnAdLoadedEvent;
    Event<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
    Event<std::string, MaxAdInfo> OnAdClickedEvent;
    Event<std::string, MaxAdInfo> OnAdHiddenEvent;
    Event<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
    Event<std::string, MaxAdInfo> OnAdRevenuePaidEvent;
    Event<std::string, MaxReward, MaxAdInfo> OnAdReceivedRewardEvent;
};

class IMaxSdk {
public:
    virtual ~IMaxSdk() = default;

    Event<MaxSdkConfiguration> OnSdkInitializedEvent;
    MaxAdCallbacks Banner;
    MaxAdCallbacks Interstitial;
    MaxAdCallbacks Rewarded;
    MaxAdCallbacks& Callbacks(MaxAdFormat format);

    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    virtual void CreateBanner(std::string_view adUnitId, MaxBannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(std::string_view adUnitId, Color color) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;
    virtual void DestroyBanner(std::string_view adUnitId) = 0;
    // Zero width while the banner does not exist.
    virtual MaxBannerLayout GetBannerLayout(std::string_view adUnitId) = 0;

    virtual void LoadInterstitial(std::string_view adUnitId) = 0;
    virtual bool IsInterstitialReady(std::string_view adUnitId) = 0;
    virtual void ShowInterstitial(std::string_view adUnitId) = 0;

    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    virtual bool IsRewardedAdReady(std::string_view adUnitId) = 0;
    virtual void ShowRewardedAd(std::string_view adUnitId) = 0;
};

// The SDK of this platform: the current world's fake.
IMaxSdk& MaxSdk();

class FakeMaxSdk final : public IMaxSdk {
public:
    // How the fake answers one format.
    struct Script {
        bool fill = true;            // loads succeed
        int loadFrames = 1;          // frames from a load (or a banner's creation) to its answer
        int bannerRetryFrames = 60;  // a banner whose load failed tries again by itself after these
        MaxErrorInfo loadError{204, "No Fill"};
        std::optional<bool> ready;  // what Is...Ready answers; none: whether an ad is loaded
        bool showFails = false;     // a show answers with a display failure
        MaxErrorInfo showError{-23, "Fullscreen ad display failed"};
        int showFrames = 1;   // frames from a show to its revenue (the ad is on screen)
        int closeFrames = 1;  // frames from that to the close (reward first, when due)
        bool reward = true;   // a rewarded video grants its reward before it closes
        std::string network = "FakeNetwork";
        double revenue = 0.01;
    };

    explicit FakeMaxSdk(World& world);
    static FakeMaxSdk& Current();

    Script& ScriptOf(MaxAdFormat format) { return m_scripts[static_cast<int>(format)]; }
    // Frames from InitializeSdk to its callback; negative: only CompleteInitialization answers.
    int initFrames = 1;
    MaxBannerLayout bannerLayout{0.0f, 0.0f, 320.0f, 50.0f};

    // What SetSdkKey was given (kept in memory only, never written).
    const std::string& SdkKey() const { return m_key; }
    std::optional<bool> Consent() const { return m_consent; }
    const SdkCallLog& Log() const { return m_log; }
    SdkCallLog& Log() { return m_log; }
    // Banners that exist now, and how many were ever created.
    std::size_t BannerCount() const { return m_banners.size(); }
    int BannersCreated() const { return m_bannersCreated; }
    bool BannerVisible(std::string_view adUnitId) const;
    // The ad info the fake reports for that unit.
    MaxAdInfo InfoFor(MaxAdFormat format, std::string_view adUnitId) const;

    // The SDK's answers, at once (tests).
    void CompleteInitialization();
    void RaiseLoaded(MaxAdFormat format, std::string_view adUnitId);
    void RaiseLoadFailed(MaxAdFormat format, std::string_view adUnitId, MaxErrorInfo error);
    void RaiseClicked(MaxAdFormat format, std::string_view adUnitId);
    void RaiseHidden(MaxAdFormat format, std::string_view adUnitId);
    void RaiseDisplayFailed(MaxAdFormat format, std::string_view adUnitId, MaxErrorInfo error);
    void RaiseRevenuePaid(MaxAdFormat format, std::string_view adUnitId);
    void RaiseRevenuePaid(MaxAdFormat format, std::string_view adUnitId, MaxAdInfo info);
    void RaiseReward(std::string_view adUnitId);

    void SetSdkKey(std::string_view key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return m_initialized; }
    void SetHasUserConsent(bool consent) override;
    void CreateBanner(std::string_view adUnitId, MaxBannerPosition position) override;
    void SetBannerBackgroundColor(std::string_view adUnitId, Color color) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;
    void DestroyBanner(std::string_view adUnitId) override;
    MaxBannerLayout GetBannerLayout(std::string_view adUnitId) override;
    void LoadInterstitial(std::string_view adUnitId) override;
    bool IsInterstitialReady(std::string_view adUnitId) override;
    void ShowInterstitial(std::string_view adUnitId) override;
    void LoadRewardedAd(std::string_view adUnitId) override;
    bool IsRewardedAdReady(std::string_view adUnitId) override;
    void ShowRewardedAd(std::string_view adUnitId) override;

private:
    struct BannerState {
        bool loaded = false;
        bool visible = false;
    };
    void Load(MaxAdFormat format, std::string_view adUnitId);
    bool IsReady(MaxAdFormat format, std::string_view adUnitId);
    void Show(MaxAdFormat format, std::string_view adUnitId);

    SdkCallLog m_log{SdkCallLog::kMax};
    SdkAnswerQueue m_answers;
    Script m_scripts[3];
    std::string m_key;
    bool m_initialized = false;
    std::optional<bool> m_consent;
    std::map<std::string, BannerState, std::less<>> m_banners;
    int m_bannersCreated = 0;
    // Full-screen units with a loaded ad, per format.
    std::map<std::string, bool, std::less<>> m_loaded[3];
};

}  // namespace engine
