/*
 * Registers the rewarded video button and the safe zone container under their content names; a
 * static flag keeps a repeated call from registering them twice.
 */
#include "Corvane/Widgets/RewardedAd/RewardedAdTypes.h"

#include "Corvane/Widgets/RewardedAd/RewardedAdButton.h"
#include "Corvane/Widgets/RewardedAd/SafeZoneUIContainer.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterRewardedAdTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<RewardedAdButton>("Corvane.RewardedAdButton", CORVANE_MODULE);
    engine::SerializedTypes::Register<SafeZoneUIContainer>("Corvane.SafeZoneUIContainer", CORVANE_MODULE);
}

}  // namespace Corvane
