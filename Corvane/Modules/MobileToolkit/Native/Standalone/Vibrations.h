#pragma once
// The desktop has no vibrator (the game's haptics go through engine/platform/Haptics instead).
#include "Corvane/Modules/MobileToolkit/Native/IVibrations.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/StandaloneNativeFeature.h"

namespace Corvane::Standalone {

class Vibrations final : public StandaloneNativeFeature, public IVibrations {
public:
    bool HasVibration() override { return false; }
    void VibrateShort() override {}
};

}  // namespace Corvane::Standalone
