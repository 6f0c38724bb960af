#pragma once
// The desktop backend of the native bridge: every feature answers locally (see the features in
// Standalone/), so the game runs without a device.
#include "Corvane/Modules/MobileToolkit/Native/INativePlatform.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/Dialogs.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/LocalNotifications.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/SocialSharing.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/TrackingAuthorization.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/Vibrations.h"
#include "engine/scene/Component.h"

namespace Corvane {

class StandaloneNative : public engine::Component, public INativePlatform {
public:
    // The five features, made with the backend.
    struct Features {
        Standalone::Dialogs dialogs;
        Standalone::SocialSharing sharing;
        Standalone::LocalNotifications localNotifications;
        Standalone::Vibrations vibrations;
        Standalone::TrackingAuthorization trackingAuthorization;
    };

    IDialogs* Dialogs() override { return &m_features.dialogs; }
    ISocialSharing* SocialSharing() override { return &m_features.sharing; }
    ILocalNotifications* LocalNotifications() override { return &m_features.localNotifications; }
    IVibrations* Vibrations() override { return &m_features.vibrations; }
    ITrackingAuthorization* TrackingAuthorization() override { return &m_features.trackingAuthorization; }

private:
    Features m_features;
};

}  // namespace Corvane
