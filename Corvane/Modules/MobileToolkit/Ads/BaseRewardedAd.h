#pragma once
// The rewarded-video unit.
//
// Seam: the unit itself (load, show, retry, the provider calls) is a later change. So far only
// its static close event exists; the ad manager's stand-in raises it.
#include "engine/core/Event.h"

namespace Corvane {

class BaseRewardedAd {
public:
    // After a rewarded video closed: whether the reward was earned.
    static inline engine::Event<bool> OnAfterClose;
};

}  // namespace Corvane
