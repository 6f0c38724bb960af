/*
 * Sets the contract between the static front and a backend, with one getter for each feature
 * interface.
 */
#pragma once
// A backend of the native bridge: the device features behind CVNNative.
#include "Corvane/Modules/MobileToolkit/Native/IDialogs.h"
#include "Corvane/Modules/MobileToolkit/Native/ILocalNotifications.h"
#include "Corvane/Modules/MobileToolkit/Native/ISocialSharing.h"
#include "Corvane/Modules/MobileToolkit/Native/ITrackingAuthorization.h"
#include "Corvane/Modules/MobileToolkit/Native/IVibrations.h"

namespace Corvane {

// An implementation must also be an engine::Component, because CVNNative stores it through that
// base.
class INativePlatform {
public:
    virtual ~INativePlatform() = default;
    // A getter may return null, and CVNNative then uses its own desktop feature.
    virtual IDialogs* Dialogs() = 0;
    virtual ISocialSharing* SocialSharing() = 0;
    virtual ILocalNotifications* LocalNotifications() = 0;
    virtual IVibrations* Vibrations() = 0;
    virtual ITrackingAuthorization* TrackingAuthorization() = 0;
};

}  // namespace Corvane
