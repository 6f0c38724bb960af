#pragma once
// The static front of the native bridge: the active backend's device features. Start-up puts
// it on the "Native" object under the toolkit manager with the backend beside it.
//
// Seam: the Android backend is a later change; the desktop one (StandaloneNative) is a stand-in
// whose dialogs count the rate dialogs asked for, and log and record the one- and two-button
// dialogs, pressing at once the only button, or the one ChoiceAnswer() names (the first, as the
// desktop does). With no active backend (a scene without the toolkit, tests) the features are
// the desktop ones, so callers never meet a null.
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Native/INativePlatform.h"
#include "engine/scene/Component.h"

namespace Corvane {

class CVNNative : public engine::Component {
public:
    static CVNNative* Instance();
    // Stores the backend in the instance (nothing without one).
    static void SetActivePlatform(INativePlatform* platform);

    static IDialogs* Dialogs();
    static ITrackingAuthorization* TrackingAuthorization();
    // The desktop dialogs (the stand-in's recording ones).
    static IDialogs& DesktopDialogs();

    void Awake() override;
    void OnDestroy() override;

    // How often the stand-in was asked for the rate dialog (tests reset it).
    static int& RecordedRateDialogs();
    struct DialogCall {
        std::string title, message, button0Text;
        friend bool operator==(const DialogCall&, const DialogCall&) = default;
    };
    // The one-button dialogs shown, in order (tests clear it).
    static std::vector<DialogCall>& RecordedDialogs();
    struct ChoiceCall {
        std::string title, message, button0Text, button1Text;
        friend bool operator==(const ChoiceCall&, const ChoiceCall&) = default;
    };
    // The two-button dialogs shown, in order (tests clear it).
    static std::vector<ChoiceCall>& RecordedChoiceDialogs();
    // The button the stand-in presses in a two-button dialog: 0 or 1 (tests set it).
    static int& ChoiceAnswer();

private:
    INativePlatform* ActivePlatform() const;

    // A component of this object or a sibling; the handle reads null once it is gone.
    engine::Handle<engine::Component> m_ActivePlatform;
};

}  // namespace Corvane
