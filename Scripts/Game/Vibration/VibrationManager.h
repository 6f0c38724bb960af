#pragma once
// One-shot and continuous haptics, gated by the saved switch.
//
// Seam: haptics are a later change; so far stopping the continuous haptic only counts itself.
#include "Corvane/Modules/Core/SingletonComponent.h"

class VibrationManager : public Corvane::SingletonComponent<VibrationManager> {
public:
    int m_StopContinuousCalls = 0;

    void StopContinuousVibrations() { ++m_StopContinuousCalls; }
};
