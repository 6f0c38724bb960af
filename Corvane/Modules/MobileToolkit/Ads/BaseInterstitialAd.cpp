/*
 * Runs the interstitial's cycle of load, show, close and reload, and sends a failure on screen
 * down the same path as a close.
 */
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"

#include "Corvane/Modules/Core/Debug.h"

namespace Corvane {

bool BaseInterstitialAd::_Show(const std::string& placementID) {
    if (!Ready()) {
        _Load(placementID);
        return false;
    }
    return StartProviderShow(placementID, m_IsShowing);
}

void BaseInterstitialAd::_Hide() { Debug::LogWarning("[AdFlow] Interstitials cannot be manually hidden"); }

void BaseInterstitialAd::OnShowError(std::string_view error) {
    BaseAd::OnShowError(error);
    // Without an ad showing there is nothing to close, so OnAfterClose and the reload in OnHide
    // are skipped.
    if (m_IsShowing) OnHide();
}

void BaseInterstitialAd::OnHide() {
    BaseAd::OnHide();
    m_IsShowing = false;
    SetReady(false);
    OnAfterClose.Invoke();
    Load(m_PlacementName);
}

}  // namespace Corvane
