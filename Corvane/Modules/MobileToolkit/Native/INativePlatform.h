#pragma once
// A backend of the native bridge: the device features behind CVNNative.
//
// Seam: sharing, local notifications and vibrations join with the native bridge; so far a
// backend offers the dialogs and the tracking prompt.
#include "Corvane/Modules/MobileToolkit/Native/IDialogs.h"
#include "Corvane/Modules/MobileToolkit/Native/ITrackingAuthorization.h"

namespace Corvane {

class INativePlatform {
public:
    virtual ~INativePlatform() = default;
    virtual IDialogs* Dialogs() = 0;
    virtual ITrackingAuthorization* TrackingAuthorization() = 0;
};

}  // namespace Corvane
