#pragma once
// The interstitial unit.
//
// Seam: the unit itself (load, show, retry, the provider calls) is a later change. So far only
// its static close event exists; the ad manager's stand-in raises it. Handlers may remove
// themselves while it runs (each call runs over a snapshot of the handlers).
#include "engine/core/Event.h"

namespace Corvane {

class BaseInterstitialAd {
public:
    static inline engine::Event<> OnAfterClose;
};

}  // namespace Corvane
