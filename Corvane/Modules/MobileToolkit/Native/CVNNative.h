#pragma once
// The static front of the native bridge: the active backend's device features. Start-up puts it
// on the "Native" object under the toolkit manager with the backend beside it (AndroidNative on
// a phone, StandaloneNative elsewhere).
//
// With no active backend (a scene opened without the toolkit's start-up, tests) the features are
// desktop ones of the front's own, so callers never meet a null.
#include "Corvane/Modules/MobileToolkit/Native/INativePlatform.h"
#include "engine/scene/Component.h"

namespace Corvane {

class CVNNative : public engine::Component {
public:
    static CVNNative* Instance();
    // Stores the backend (a component) in the instance; nothing without an instance.
    static void SetActivePlatform(INativePlatform* platform);

    static IDialogs* Dialogs();
    static ISocialSharing* SocialSharing();
    static ILocalNotifications* LocalNotifications();
    static IVibrations* Vibrations();
    static ITrackingAuthorization* TrackingAuthorization();

    void Awake() override;
    void OnDestroy() override;

private:
    static INativePlatform* ActivePlatform();

    // A component of this object or a sibling; the handle reads null once it is gone.
    engine::Handle<engine::Component> m_activePlatform;
};

}  // namespace Corvane
