#pragma once
// A button that offers a rewarded video: clickable only while one is loaded, it shows the
// video under its placement name and reports the outcome once per click.
//
// The ad manager's notices reach the button 0.1 s late, through a routine on the manager's
// object, so a video that loads while the button's screen is hidden still makes it clickable.
// The routine and the close handler find the button by handle: a button destroyed in between
// (or while its video plays) is skipped, never touched. In a playtest build a button marked
// for playtests pays at once, when a video is loaded, after the manager's "Ads disabled" dialog.
#include <cstdint>
#include <string>

#include "Corvane/Modules/MobileToolkit/Ads/AdType.h"
#include "engine/assets/PersistentEvent.h"
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"

namespace Corvane {

class RewardedAdButton : public engine::Button {
public:
    using RewardedAdEvent = engine::PersistentEvent<bool>;
    static constexpr float kStatusDelay = 0.1f;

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
    static engine::Routine ApplyStatusLate(engine::Handle<RewardedAdButton> button, AdType type, AdStatus status);
    void OnClicked();
    void OnAfterClose(bool success);

    std::uint64_t m_clickListener = 0;
    bool m_waitingForClose = false;
};

}  // namespace Corvane
