#pragma once
// One-shot and continuous haptics, gated by the saved switch.
//
// Seam: haptics are a later change; so far stopping the continuous haptic only counts itself,
// and one-shot haptics are only recorded, in order.
#include <vector>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/Game/Vibration/HapticType.h"

class VibrationManager : public Corvane::SingletonComponent<VibrationManager> {
public:
    int m_StopContinuousCalls = 0;
    std::vector<HapticType> m_Vibrations;

    void StopContinuousVibrations() { ++m_StopContinuousCalls; }
    void Vibration(HapticType vibrationType) { m_Vibrations.push_back(vibrationType); }
};
