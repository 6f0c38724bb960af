#pragma once
// Android has no tracking prompt: tracking is always authorised and a request never answers.
#include "Corvane/Modules/MobileToolkit/Native/Android/ANFeature.h"
#include "Corvane/Modules/MobileToolkit/Native/ITrackingAuthorization.h"

namespace Corvane::Android {

class TrackingAuthorization final : public ANFeature, public ITrackingAuthorization {
public:
    std::string_view m_FeatureName() const override { return {}; }
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorizationStatus)>) override {}
    TrackingAuthorizationStatus GetTrackingAuthorizationStatus() override {
        return TrackingAuthorizationStatus::Authorized;
    }
};

}  // namespace Corvane::Android
