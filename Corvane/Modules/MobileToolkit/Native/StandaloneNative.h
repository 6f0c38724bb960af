#pragma once
// The desktop backend of the native bridge: the dialogs are CVNNative's desktop ones (logged and
// answered at once); the tracking prompt is never needed (Authorized).
#include "Corvane/Modules/MobileToolkit/Native/INativePlatform.h"
#include "engine/scene/Component.h"

namespace Corvane {

class StandaloneNative : public engine::Component, public INativePlatform {
public:
    IDialogs* Dialogs() override;
    ITrackingAuthorization* TrackingAuthorization() override;

    // The tracking prompt without a component (the bridge's answer with no active backend).
    static ITrackingAuthorization& DesktopTracking();
};

}  // namespace Corvane
