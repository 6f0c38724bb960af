#pragma once
// The interstitial unit: shows only a loaded ad (a show of an unloaded one starts its load),
// and after each close raises OnAfterClose and loads the next one. The unit already reads as
// not ready while OnAfterClose runs, so a listener cannot show the used ad again.
#include "Corvane/Modules/MobileToolkit/Ads/BaseAd.h"
#include "engine/core/Event.h"

namespace Corvane {

class BaseInterstitialAd : public BaseAd {
public:
    // After an interstitial closed (or failed while on screen). Handlers may remove themselves
    // while it runs.
    static inline engine::Event<> OnAfterClose;

    explicit BaseInterstitialAd(AdManager& manager) : BaseAd(manager, AdType::Interstitial) {}

    bool _Show(const std::string& placementID) override;
    void _Hide() override;
    void OnShowError(std::string_view error) override;
    void OnHide() override;

    bool IsShowing() const { return m_IsShowing; }

protected:
    bool m_IsShowing = false;
};

}  // namespace Corvane
