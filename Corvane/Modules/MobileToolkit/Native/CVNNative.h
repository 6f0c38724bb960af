#pragma once
// The static front of the native bridge: the active backend's device features.
//
// Seam: the backends (Android plug-in, desktop) are a later change. Until then Dialogs() is a
// stand-in that counts the rate dialogs asked for, and logs and records the one- and two-button
// dialogs, pressing at once the only button, or the one ChoiceAnswer() names (the first, as the
// desktop does).
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Native/IDialogs.h"

namespace Corvane {

class CVNNative {
public:
    static IDialogs* Dialogs();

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
};

}  // namespace Corvane
