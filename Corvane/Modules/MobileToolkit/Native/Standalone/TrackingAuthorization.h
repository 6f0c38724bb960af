#pragma once
// The desktop never asks for tracking permission: it is granted.
#include "Corvane/Modules/MobileToolkit/Native/ITrackingAuthorization.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/StandaloneNativeFeature.h"

namespace Corvane::Standalone {

class TrackingAuthorization final : public StandaloneNativeFeature, public ITrackingAuthorization {
public:
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorizationStatus)>) override {}
    TrackingAuthorizationStatus GetTrackingAuthorizationStatus() override {
        return TrackingAuthorizationStatus::Authorized;
    }
};

}  // namespace Corvane::Standalone
