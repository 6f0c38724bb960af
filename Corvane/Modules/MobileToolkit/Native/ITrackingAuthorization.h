#pragma once
// The device's prompt for permission to track the player across apps.
#include <cstdint>
#include <functional>

namespace Corvane {

enum class TrackingAuthorizationStatus : std::int32_t { Authorized = 0, Denied = 1, ShouldBeAsked = 2 };

class ITrackingAuthorization {
public:
    virtual ~ITrackingAuthorization() = default;
    virtual void RequestTrackingAuthorization(std::function<void(TrackingAuthorizationStatus)> callback) = 0;
    virtual TrackingAuthorizationStatus GetTrackingAuthorizationStatus() = 0;
};

}  // namespace Corvane
