#pragma once
// The Android backend of the native bridge: the studio's Java plug-in, reached through the
// engine's Java bridge (engine/platform/JavaBridge.h). When created it hands the plug-in its
// object's name (the plug-in's answers are messages to that object), takes the plug-in's
// instance and adds the five features to its object, in the order dialogs, sharing, local
// notifications, vibrations, tracking authorisation.
#include <string_view>

#include "Corvane/Modules/MobileToolkit/Native/Android/Dialogs.h"
#include "Corvane/Modules/MobileToolkit/Native/Android/LocalNotifications.h"
#include "Corvane/Modules/MobileToolkit/Native/Android/SocialSharing.h"
#include "Corvane/Modules/MobileToolkit/Native/Android/TrackingAuthorization.h"
#include "Corvane/Modules/MobileToolkit/Native/Android/Vibrations.h"
#include "Corvane/Modules/MobileToolkit/Native/INativePlatform.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Component.h"

namespace Corvane {

class AndroidNative : public engine::Component, public INativePlatform {
public:
    static constexpr std::string_view PLUGIN_PACKAGE = "com.lantermoss.cvn.androidnative.CVN_AndroidNative";

    void Awake() override;

    IDialogs* Dialogs() override { return m_dialogsFeature.Get(); }
    ISocialSharing* SocialSharing() override { return m_sharingFeature.Get(); }
    ILocalNotifications* LocalNotifications() override { return m_localNotificationsFeature.Get(); }
    IVibrations* Vibrations() override { return m_vibrationsFeature.Get(); }
    ITrackingAuthorization* TrackingAuthorization() override { return m_trackingAuthorizationFeature.Get(); }

private:
    template <class T> engine::Handle<T> AddFeature();

    engine::Handle<Android::Dialogs> m_dialogsFeature;
    engine::Handle<Android::SocialSharing> m_sharingFeature;
    engine::Handle<Android::LocalNotifications> m_localNotificationsFeature;
    engine::Handle<Android::Vibrations> m_vibrationsFeature;
    engine::Handle<Android::TrackingAuthorization> m_trackingAuthorizationFeature;
    engine::JavaObject m_class;
    engine::JavaObject m_nativeInstance;
};

}  // namespace Corvane
