#pragma once
// The contract between the ad manager and a mediation adapter. An adapter derives from
// AdPlatform and from the three unit bases, implements the provider calls and reports the
// provider's answers through the units' On... operations.
#include <memory>

#include "Corvane/Modules/MobileToolkit/Ads/AdSettingsAttribute.h"
#include "engine/scene/Routine.h"

namespace Corvane {

class AdManager;
class AdSettings;
class BaseBannerAd;
class BaseInterstitialAd;
class BaseRewardedAd;

class AdPlatform {
public:
    virtual ~AdPlatform() = default;

    virtual void SetConsent(bool consent) = 0;
    virtual void PostInitialization() = 0;
    virtual std::unique_ptr<BaseBannerAd> CreateBanner(AdManager& manager) = 0;
    virtual std::unique_ptr<BaseInterstitialAd> CreateInterstitial(AdManager& manager) = 0;
    virtual std::unique_ptr<BaseRewardedAd> CreateRewardedVideo(AdManager& manager) = 0;
    // The provider's start before consent is asked. The default only warns when the adapter
    // says it needs one but gives none, and then ends a frame later.
    virtual engine::Routine Preinitialize();
    // The adapter's marked settings fields (AdSettingsAttribute); none by default.
    virtual void VisitAdSettings(AdSettingsVisitor& visitor) { (void)visitor; }

    bool HasPreinitialization() const { return _HasPreinitialization(); }
    bool AsynchronousInitialization() const { return _AsynchronousInitialization(); }
    // Fills the marked fields from the settings (none: every field reset to its zero), then the
    // adapter's own initialisation; a routine only when the adapter initialises over frames.
    engine::Routine Initialize(const AdSettings* settings);
    // The synchronous part of Initialize, for callers that do not need to wait.
    void InjectSettings(const AdSettings* settings);

protected:
    virtual void _Initialize() = 0;
    virtual engine::Routine _InitializeRoutine() = 0;
    virtual bool _HasPreinitialization() const = 0;
    virtual bool _AsynchronousInitialization() const = 0;
};

}  // namespace Corvane
