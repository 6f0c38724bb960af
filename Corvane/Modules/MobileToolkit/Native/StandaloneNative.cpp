/*
 * Answers tracking requests from one object that the desktop backends share and callers do not
 * own.
 */
#include "Corvane/Modules/MobileToolkit/Native/StandaloneNative.h"

#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"

namespace Corvane {

namespace {

class DesktopTrackingAuthorization final : public ITrackingAuthorization {
public:
    // The callback is dropped without being run; the status comes from the getter below.
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorizationStatus)>) override {}
    TrackingAuthorizationStatus GetTrackingAuthorizationStatus() override { return TrackingAuthorizationStatus::Authorized; }
};

}  // namespace

// The object is made on the first call and stays the same afterwards.
ITrackingAuthorization& StandaloneNative::DesktopTracking() {
    static DesktopTrackingAuthorization tracking;
    return tracking;
}

IDialogs* StandaloneNative::Dialogs() { return &CVNNative::DesktopDialogs(); }
ITrackingAuthorization* StandaloneNative::TrackingAuthorization() { return &DesktopTracking(); }

}  // namespace Corvane
