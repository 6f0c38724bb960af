#pragma once
// The rewarded-video unit: as the interstitial, and the provider may grant the reward while
// the video plays (OnRewardSuccess); OnAfterClose then tells whether it was earned. A failure
// while on screen tells the player in a dialog and ends as a close without reward.
#include "Corvane/Modules/MobileToolkit/Ads/BaseAd.h"
#include "engine/core/Event.h"

namespace Corvane {

class BaseRewardedAd : public BaseAd {
public:
    // After a rewarded video closed: whether the reward was earned.
    static inline engine::Event<bool> OnAfterClose;

    explicit BaseRewardedAd(AdManager& manager) : BaseAd(manager, AdType::RewardedVideo) {}

    bool _Show(const std::string& placementID) override;
    void _Hide() override;
    void OnShowError(std::string_view error) override;
    void OnHide() override;

    void OnRewardSuccess() { m_ShouldReward = true; }
    bool IsShowing() const { return m_IsShowing; }

    // Tells the player that no video can be shown now.
    static void ShowAdUnavailablePopup();

protected:
    bool m_ShouldReward = false;
    bool m_IsShowing = false;
};

}  // namespace Corvane
