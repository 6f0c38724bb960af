/*
 * Turns show and hide requests into provider calls through two flags: m_Shown for a banner on
 * screen, and m_ShowOnLoad for a wish that OnLoadSuccess or ShowOnLoadBehaviour settles later.
 */
#include "Corvane/Modules/MobileToolkit/Ads/BaseBannerAd.h"

namespace Corvane {

bool BaseBannerAd::_Show(const std::string& placementID) {
    if (m_Shown) return false;
    if (!Ready()) {
        m_ShowOnLoad = true;
        return false;
    }
    return StartProviderShow(placementID, m_Shown);
}

void BaseBannerAd::_Hide() {
    m_ShowOnLoad = false;
    if (m_Shown) {
        // Cleared first, so that listeners of the hide already read the banner as gone.
        m_Shown = false;
        ProviderHide();
    }
}

void BaseBannerAd::OnLoadSuccess() {
    BaseAd::OnLoadSuccess();
    if (_PlatformAutomaticallyShowsOnLoad()) {
        // The provider has already put the banner up, so m_Shown is set first; with it false,
        // _Hide would skip ProviderHide and leave the banner visible.
        m_Shown = true;
        if (m_ShowOnLoad) {
            OnShow();
        } else {
            _Hide();
        }
    } else if (m_ShowOnLoad) {
        _Show(m_PlacementID);
    }
}

engine::Routine BaseBannerAd::ShowOnLoadBehaviour() {
    co_await engine::WaitForEndOfFrame{};
    if (m_ShowOnLoad) {
        _Show(m_PlacementID);
    } else {
        _Hide();
    }
}

}  // namespace Corvane
