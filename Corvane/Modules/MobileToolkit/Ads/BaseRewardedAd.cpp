#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"

namespace Corvane {

bool BaseRewardedAd::_Show(const std::string& placementID) {
    if (!Ready()) {
        _Load(placementID);
        return false;
    }
    return StartProviderShow(placementID, m_IsShowing);
}

void BaseRewardedAd::_Hide() { Debug::LogWarning("[AdFlow] Rewarded videos cannot be manually hidden"); }

void BaseRewardedAd::OnShowError(std::string_view error) {
    BaseAd::OnShowError(error);
    if (!m_IsShowing) return;
    CVNNative::Dialogs()->ShowDialog("Error while showing video", "Please check your internet connection and try again",
                                     "OK", {});
    // A video that failed on screen was not watched, whatever the provider said before.
    m_ShouldReward = false;
    OnHide();
}

void BaseRewardedAd::OnHide() {
    BaseAd::OnHide();
    m_IsShowing = false;
    // Read and cleared before the listeners run: one of them may show the next video.
    const bool rewarded = m_ShouldReward;
    m_ShouldReward = false;
    SetReady(false);
    OnAfterClose.Invoke(rewarded);
    Load(m_PlacementName);
}

void BaseRewardedAd::ShowAdUnavailablePopup() {
    CVNNative::Dialogs()->ShowDialog("No rewarded video available",
                                     "Please check your internet connection and try again", "OK", {});
}

}  // namespace Corvane
