#pragma once
// The device's vibrator, reached through the running activity rather than the plug-in.
#include "Corvane/Modules/MobileToolkit/Native/Android/ANFeature.h"
#include "Corvane/Modules/MobileToolkit/Native/IVibrations.h"

namespace Corvane::Android {

class Vibrations final : public ANFeature, public IVibrations {
public:
    std::string_view m_FeatureName() const override { return "Vibrations"; }
    // Takes the vibrator from the activity; the plug-in's instance is not used.
    void Initialize(const engine::JavaObject& coreInstance) override;

    bool HasVibration() override;
    // 33 ms, only on a device with a vibrator.
    void VibrateShort() override;

private:
    engine::JavaObject m_vibrator;
    engine::JavaObject m_contextObject;
    engine::JavaObject m_contextClass;
    engine::JavaObject m_vibratorService;
};

}  // namespace Corvane::Android
