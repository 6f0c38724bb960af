#pragma once
// The banner unit. A show asked before the banner has loaded is remembered and carried out
// when the load succeeds; a hide cancels it. Banners are never reloaded here: the provider
// refreshes them itself.
#include "Corvane/Modules/MobileToolkit/Ads/BaseAd.h"

namespace Corvane {

class BaseBannerAd : public BaseAd {
public:
    static constexpr float DEFAULT_BANNER_HEIGHT = 145.0f;

    explicit BaseBannerAd(AdManager& manager) : BaseAd(manager, AdType::Banner) {}

    bool _Show(const std::string& placementID) override;
    void _Hide() override;
    void OnLoadSuccess() override;

    // The banner's top edge in screen pixels.
    virtual float GetYMax() const { return DEFAULT_BANNER_HEIGHT; }
    // Takes the provider's banner away for good.
    virtual void Destroy() = 0;

    bool Shown() const { return m_Shown; }
    bool ShowOnLoad() const { return m_ShowOnLoad; }

protected:
    // The provider shows a banner by itself as soon as it has loaded.
    virtual bool _PlatformAutomaticallyShowsOnLoad() const = 0;
    virtual void ProviderHide() = 0;
    // For adapters: at the end of the frame, shows the banner when a show was asked, else hides it.
    engine::Routine ShowOnLoadBehaviour();

    bool m_Shown = false;
    bool m_ShowOnLoad = false;
};

}  // namespace Corvane
