#pragma once
// The game's haptics: one-shots by kind and one held continuous haptic, both behind the saved
// vibration switch.
//
// A one-shot interrupts a continuous haptic on the device, so while one is held (the lock ""),
// each one-shot schedules a fresh start of it m_RestartVibrationDelay seconds (game time) later;
// one-shots in quick succession leave one restart after the last. Focus loss, pause and quit
// stop the continuous haptic; nothing restarts it until its owner starts it again.
#include <optional>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/Game/Vibration/HapticType.h"
#include "Scripts/Game/Vibration/MultiLock.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Routine.h"

class VibrationManager : public Corvane::SingletonComponent<VibrationManager> {
public:
    struct ContinuousVibration {
        float Intensity = 0.0f;
        float Sharpness = 0.0f;
        float Duration = 0.0f;
        HapticType FallbackOldiOS = HapticType::None;
    };

    float m_RestartVibrationDelay = 0.25f;

    void Vibration(HapticType vibrationType);
    void TryRestartContinuousVibration();
    void RestartContinuousVibration();
    void StartContinuousVibration(float intensity, float sharpness, float duration, HapticType fallbackOldiOS);
    void StopContinuousVibrations();

    // The saved record's switch (on without a record, as a fresh record has it).
    bool HasVibration() const;
    bool HasHaptics() const;

    // Does nothing without a manager in the scene.
    static void SetRestartVibrationDelay(float value);

    const MultiLock& ContinuousLock() const { return m_HasContinousVibration; }
    const std::optional<ContinuousVibration>& LastContinuousVibration() const { return m_LastContinuousVibration; }

    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void VisitFields(engine::FieldVisitor& v) { v("m_RestartVibrationDelay", m_RestartVibrationDelay); }

private:
    static constexpr const char* kContinuousLockID = "";

    engine::Routine RestartAfterDelay();

    MultiLock m_HasContinousVibration;
    std::optional<ContinuousVibration> m_LastContinuousVibration;
    engine::RoutineHandle m_RestartVibrationCoroutine;
};
