#pragma once
// The win screen's doubled-claim button: it mirrors whether a rewarded video is available,
// showing the claim look when one is and the unavailable look (with its loading animation)
// when not, so a rewarded claim with no ad is never offered.
//
// The loading animation is only started or stopped while the button's parent is shown.
#include <cstdint>

#include "Corvane/Modules/Swoop/Swooper.h"
#include "Corvane/Widgets/RewardedAd/RewardedAdButton.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class AdsButton : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_ClaimAds;
    engine::Handle<engine::GameObject> m_NoClaimAds;
    engine::Handle<Corvane::RewardedAdButton> m_RewardedAdButton;
    engine::Handle<Corvane::Swooper> m_Loading;

    // Follows the rewarded-ad button's availability until destroyed.
    void Awake() override;
    void OnDestroy() override;

    void ChangeButtonAspect(bool isAvailable);
    void ActiveClaimAdsButton(bool active);

    void VisitFields(engine::FieldVisitor& v);

private:
    std::uint64_t m_Listener = 0;
    engine::Handle<Corvane::RewardedAdButton> m_Listened;
};

// The lose screen's skip-level button: the same mirror of the rewarded-ad availability.
class SkipButton : public AdsButton {
public:
    bool m_IsLock = true;  // not read

    void VisitFields(engine::FieldVisitor& v) {
        AdsButton::VisitFields(v);
        v("m_IsLock", m_IsLock);
    }
};
