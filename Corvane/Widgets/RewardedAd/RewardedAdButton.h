#pragma once
// A button that offers a rewarded video: clickable only while one is loaded, it shows the
// video under its placement name and reports the outcome.
//
// Seam: a simplified widget until the rewarded-ad button's change: the availability follows
// the ad manager's notices at once (the widget proper applies them 0.1 s late, even while its
// screen is hidden), and playtest builds get no immediate reward.
#include <cstdint>
#include <string>

#include "Corvane/Modules/MobileToolkit/Ads/AdType.h"
#include "engine/assets/PersistentEvent.h"
#include "engine/ui/Button.h"

namespace Corvane {

class RewardedAdButton : public engine::Button {
public:
    using RewardedAdEvent = engine::PersistentEvent<bool>;

    // Whether a rewarded video is available.
    RewardedAdEvent OnRewardedAdStatusChanged;
    // Whether the reward of the video this button showed was earned.
    RewardedAdEvent OnRewardedAdCompleted;
    std::string m_PlacementName;
    bool m_IncludedInPlaytests = false;

    RewardedAdButton() = default;
    RewardedAdButton(const RewardedAdButton& other);

    void SetPlacementName(std::string placementName) { m_PlacementName = std::move(placementName); }

    // Takes the current availability and starts following the ad manager.
    void Start() override;
    void OnDestroy() override;

    void VisitFields(engine::FieldVisitor& v);

private:
    void SetAvailable(bool available);
    void OnAdStatusChanged(AdType type, AdStatus status);
    void OnClicked();
    void OnAfterClose(bool success);

    std::uint64_t m_ClickListener = 0;
};

}  // namespace Corvane
