// The cutting tool between levels. A won run ends with the tool shrunk to nothing and drained by
// the end flight, a lost one shrunk at whatever value it had; a phase or a growth may still be
// pending. Each new level starts with the tool as Start laid it out: the start value, no phase,
// no streak, vulnerable, full size, the minimum blades, and the idle sound of the menu.
#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "engine/tween/Tweens.h"

namespace Run {

void CuttingObjectBehaviour::ResetForNewLevel() {
    // Killed without completing: a pending growth must not pay its points into the new level.
    engine::Tweens::Kill(SWOOP_BLADE_SIZE_ANIMATION_ID);
    engine::Tweens::Kill(this);         // growth, flight drain and mid-track layout refresh
    engine::Tweens::Kill(transform());  // the shrink of the run's end
    const bool flashCutShort = m_IsAnimating || IsRunning(m_WaitToResetSpinBladeEffect);
    for (engine::RoutineHandle* routine :
         {&m_InvulnerabilityCoroutine, &m_WaitToResetGrassActionCoroutine, &m_WaitToResetSpinBladeEffect}) {
        if (*routine) StopCoroutine(*routine);
        *routine = {};
    }
    if (m_IsCutting) {
        Corvane::AudioManager::Stop(AudioEvents::Strimmer_Action, 0.0f);
        Corvane::AudioManager::Stop(AudioEvents::Strimmer_Gauge, 0.0f);
        if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->StopContinuousVibrations();
    }
    m_CuttingActionAudioSource.Reset();
    m_GaugeAudioSource.Reset();

    m_IsCutting = false;
    m_IsAnimating = false;
    m_IsVulnerable = true;
    m_BladeValue = m_StartBladeValue;
    m_BladeValueInFinishLine = 0;
    m_AnimatedBladeValue = 0;
    m_CurrentTextureCoordsChangedChount = 0;
    m_CuttingGrassPerfectlyCount = 0;
    m_AllPositions.clear();
    m_AllColors.clear();
    m_CutCells.clear();

    transform()->SetLocalScale(m_StartLocalScale);
    if (flashCutShort) SetMaterials(m_BladeMaterialDefault.Get(), m_SpinBladeEffectMaterialDefault.Get());
    TriggerHelicopter(false);
    if (engine::ParticleSystem* fx = m_FXBreak.Get()) fx->m_SimulationSpace = m_StartBreakSimulationSpace;
    // The blades first, so that the layout below finds the count it wants.
    if (MultiBladeManager* blades = m_BladeManager.Get()) blades->ResetForNewLevel();
    UpdateSize(m_BladeValue, false);

    // The run's end stopped the idle sound; the menu of the new level has it again, as at start.
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->StopStrimmerIdleSound(0.0f);
        m_CuttingObjectIdleAudioSource = levels->StartStrimmerIdleSound();
    }
}

}  // namespace Run
