/*
 * Plays one-shots and remembers the last continuous haptic so that it can be started again after
 * them. The stored parameters outlive a stop, so it is the lock that decides whether a restart is
 * still wanted.
 */
#include "Scripts/Game/Vibration/VibrationManager.h"

#include "Scripts/Game/Frame/GameManager.h"

void VibrationManager::Vibration(HapticType vibrationType) {
    if (!HasVibration()) return;
    // Without haptics support the kind is dropped and a plain vibration is played.
    if (HasHaptics())
        engine::Haptics::OneShot(vibrationType);
    else
        engine::Haptics::Vibrate();
    TryRestartContinuousVibration();
}

void VibrationManager::TryRestartContinuousVibration() {
    // Cancelling the waiting restart makes the delay count from the latest one-shot: at 0.25
    // seconds, one-shots at 0 and 0.2 give one restart at about 0.45.
    if (m_RestartVibrationCoroutine) StopCoroutine(m_RestartVibrationCoroutine);
    m_RestartVibrationCoroutine = StartCoroutine(RestartAfterDelay());
}

engine::Routine VibrationManager::RestartAfterDelay() {
    co_await engine::WaitForSeconds(m_RestartVibrationDelay);
    m_RestartVibrationCoroutine = {};
    RestartContinuousVibration();
}

void VibrationManager::RestartContinuousVibration() {
    // Checked after the wait, so a stop during the delay prevents the restart without cancelling
    // the routine.
    if (!m_HasContinousVibration.IsLock() || !m_LastContinuousVibration) return;
    const ContinuousVibration last = *m_LastContinuousVibration;
    // Runs for the full stored duration again, not for what was left.
    StartContinuousVibration(last.Intensity, last.Sharpness, last.Duration, last.FallbackOldiOS);
}

void VibrationManager::StartContinuousVibration(float intensity, float sharpness, float duration,
                                                HapticType fallbackOldiOS) {
    // Recorded even while vibration is switched off, so a one-shot after it is switched on can
    // start this haptic.
    m_LastContinuousVibration = ContinuousVibration{intensity, sharpness, duration, fallbackOldiOS};
    m_HasContinousVibration.AddLock(kContinuousLockID);
    if (HasVibration() && HasHaptics()) engine::Haptics::StartContinuous(intensity, sharpness, duration);
}

void VibrationManager::StopContinuousVibrations() {
    m_HasContinousVibration.ReleaseLock(kContinuousLockID);
    // Does not consult the vibration switch, so a haptic started before it was turned off can
    // still be stopped.
    if (HasHaptics()) engine::Haptics::StopContinuous();
}

bool VibrationManager::HasVibration() const {
    const GameManager* game = GameManager::Instance();
    return !game || !game->data || game->data->vibrations;
}

bool VibrationManager::HasHaptics() const { return engine::Haptics::supported(); }

void VibrationManager::SetRestartVibrationDelay(float value) {
    if (VibrationManager* manager = Instance()) manager->m_RestartVibrationDelay = value;
}

void VibrationManager::OnApplicationFocus(bool focused) {
    if (!focused) StopContinuousVibrations();
}

void VibrationManager::OnApplicationPause(bool paused) {
    if (paused) StopContinuousVibrations();
}

void VibrationManager::OnApplicationQuit() { StopContinuousVibrations(); }
