#pragma once
// Seam: the vibration manager's continuous and one-shot haptics come with the haptics change.
// Until then the run's haptic requests are recorded here, in order; stopping the continuous
// haptic also reaches the frame's vibration manager, which already counts its stops.
#include <vector>

#include "Scripts/Game/Vibration/HapticType.h"
#include "Scripts/Game/Vibration/VibrationManager.h"

namespace Run {

// The kinds of haptic are the frame's.
using HapticType = ::HapticType;

class Haptics {
public:
    enum class Kind { StartContinuous, StopContinuous, OneShot };
    struct Call {
        Kind kind = Kind::OneShot;
        float intensity = 0.0f;
        float sharpness = 0.0f;
        float duration = 0.0f;
        HapticType type = HapticType::None;
        friend bool operator==(const Call&, const Call&) = default;
    };

    static void StartContinuousVibration(float intensity, float sharpness, float duration, HapticType fallback) {
        Calls().push_back({Kind::StartContinuous, intensity, sharpness, duration, fallback});
    }
    static void StopContinuousVibrations() {
        Calls().push_back({Kind::StopContinuous});
        if (VibrationManager* manager = VibrationManager::Instance()) manager->StopContinuousVibrations();
    }
    static void Vibration(HapticType type) { Calls().push_back({Kind::OneShot, 0.0f, 0.0f, 0.0f, type}); }

    static std::vector<Call>& Calls() {
        static std::vector<Call> calls;
        return calls;
    }
};

}  // namespace Run
