#pragma once
// The static front of the native bridge: the active backend's device features.
//
// Seam: the backends (Android plug-in, desktop) are a later change. Until then Dialogs() is a
// stand-in that does nothing but count the rate dialogs asked for.
#include "Corvane/Modules/MobileToolkit/Native/IDialogs.h"

namespace Corvane {

class CVNNative {
public:
    static IDialogs* Dialogs();

    // How often the stand-in was asked for the rate dialog (tests reset it).
    static int& RecordedRateDialogs();
};

}  // namespace Corvane
