#pragma once
// Base of the attribution adapters (one scene component each). At the end of its own start an
// adapter calls PostInitialization: the app registers for ad-network attribution once per
// installation (the flag and its time stamp are saved), and for the first 12 hours after that
// every interstitial or rewarded view updates the conversion value. While it lives the adapter
// is one of the services that forget-me reaches.
#include <string>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Corvane/Modules/Core/TimeExtensions.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPR.h"
#include "Corvane/Modules/MobileToolkit/GDPR/IGDPRForgettable.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "engine/core/Event.h"

namespace Corvane {

template <class T> class AttributionPlatform : public SingletonComponent<T>, public IGDPRForgettable {
public:
    static constexpr int INTER_CONVERSION_VALUE = 1;
    static constexpr int REWARDED_CONVERSION_VALUE = 1;
    static constexpr double CONVERSION_VALUE_UPDATE_MAXTIME = 43200.0;

    void OnDestroy() override {
        m_adSeen.Reset();
        GDPR::RemoveForgettable(this);
    }

    // How often the conversion value was updated in this launch (it has no effect of its own).
    int ConversionValueUpdates() const { return m_conversionValueUpdates; }

protected:
    virtual void _RegisterAppForAdNetworkAttribution() = 0;
    virtual void _UpdateConversionValue(int value) = 0;

    void PostInitialization() {
        m_adSeen = AdManager::OnAdSeen.Subscribe(
            [this](AdType type, const std::string& placement, const std::string& network) {
                AdManager_onAdSeen(type, placement, network);
            },
            this);
        GDPR::AddForgettable(this);
        MobileToolkitProfile& profile = MobileToolkitProfile::Instance();
        if (profile.RegisteredForAttribution()) return;
        profile.RegisterForAttribution();
        _RegisterAppForAdNetworkAttribution();
        UpdateConversionValue();
    }

    void UpdateConversionValue() { ++m_conversionValueUpdates; }

private:
    void AdManager_onAdSeen(AdType type, const std::string&, const std::string&) {
        if (type != AdType::Interstitial && type != AdType::RewardedVideo) return;
        const double registered = MobileToolkitProfile::Instance().RegisteredForAttributionTimestamp();
        if (TimeExtensions::SecondsSinceTimestamp(registered) < CONVERSION_VALUE_UPDATE_MAXTIME)
            UpdateConversionValue();
    }

    engine::Subscription m_adSeen;
    int m_conversionValueUpdates = 0;
};

}  // namespace Corvane
