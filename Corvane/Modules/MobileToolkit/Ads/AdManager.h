#pragma once
// The provider-neutral front of advertising: shows ads and tells whether one is ready.
//
// Seam: the provider, the ad units, placements and the interstitial pacing are a later change.
// Until then a scripted fake answers: readiness comes from Script() (both full-screen formats
// ready by default), every show is recorded, and a full-screen ad that starts showing closes
// on the next frame through its unit's OnAfterClose (a rewarded video completed unless the
// script says otherwise), as a real ad answers after the call that showed it, never inside
// it. Tests may hold the close (closeOnNextFrame false) and end the ad with CloseShownAd.
// The banner is not faked: banner operations answer false.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdType.h"
#include "engine/core/Event.h"

namespace Corvane {

class AdManager {
public:
    // Every status notification of a unit.
    static inline engine::Event<AdType, AdStatus> OnAdStatusChanged;
    static inline engine::Event<AdType> OnAdClosed;

    // Starts showing an ad of that type; true when showing started. Nothing shows while
    // another full-screen ad is on screen.
    static bool ShowAd(AdType type, std::string_view placementName = {});
    static bool IsAdReady(AdType type);
    // Whether ShowAd(Interstitial) would show now.
    static bool WillInterstitialBeShown();

    // ---- the stand-in's script and record ----
    struct Script {
        bool interstitialReady = true;
        bool rewardedReady = true;
        bool closeOnNextFrame = true;
        bool rewardedCompletes = true;
        // A ready ad still fails to start (ShowAd answers false).
        bool showFails = false;
    };
    struct ShowCall {
        AdType type = AdType::Banner;
        std::string placementName;
        bool shown = false;
        friend bool operator==(const ShowCall&, const ShowCall&) = default;
    };
    static Script& Scripted();
    // Changes the rewarded readiness; becoming ready is announced as a LoadSuccess.
    static void SetRewardedReady(bool ready);
    // The full-screen ad on screen, if any.
    static std::optional<AdType> Showing();
    // Ends the ad on screen now: Hide, then the unit's OnAfterClose (completed is the rewarded
    // outcome). Nothing when no ad shows.
    static void CloseShownAd(bool completed);
    static std::vector<ShowCall>& RecordedShows();
    // Back to the default script with nothing on screen and nothing recorded.
    static void ResetStandIn();
};

}  // namespace Corvane
