#pragma once
// The character's spinning cutting tool. Its whole state is the blade value: it grows with the
// grass cut and shrinks on obstacles; the cutting radius and the tool's length follow it.
//
// Every physics step the blade cuts the grass under it. Cutting comes in phases: the first new
// cell starts one (cutting speed, trimmer sound, continuous haptic), and it ends a set time
// after the last new cell, when the points of the phase are paid with a growth animation.
#include <string>
#include <vector>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/GameTemplate/State.h"
#include "Scripts/Run/Blades/MultiBladeManager.h"
#include "Scripts/Run/Skins/CuttingObjectSkin.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Run {

class CuttingObjectBehaviour : public Corvane::SingletonComponent<CuttingObjectBehaviour> {
public:
    using State = Hollowmere::GameTemplate::State;

    static inline const std::string SWOOP_STRIMMER_ACTION_ID = "StrimmerActionID";
    static inline const std::string SWOOP_BLADE_SIZE_ANIMATION_ID = "BladeSizeAnimationID";
    static constexpr float GRASS_COLOR_VALUE_MIN = 0.26f;
    static constexpr float GRASS_COLOR_VALUE_MAX = 1.0f;
    static int ANIMATOR_HELICOPTER_ID() { return engine::Animator::StringToHash("Helicopter"); }

    // The perfect-cut streak so far (0 for the first perfect group).
    static inline engine::Event<int> OnCuttingGrassPerfectly;
    engine::Event<> OnBladeHelicopterFinished;

    engine::Handle<engine::GameObject> m_Spark;
    engine::Handle<engine::ParticleSystem> m_FXUp;
    engine::Handle<engine::ParticleSystem> m_FXBreak;
    engine::Handle<engine::Transform> m_Blade;
    engine::Handle<engine::Transform> m_Container;
    engine::Handle<engine::Transform> m_BladeCenter;
    engine::Handle<engine::Transform> m_ExtendedBar;
    engine::Handle<engine::Transform> m_SpinBladeEffect;
    int m_GrassLayerMask = 64;
    engine::Handle<engine::MeshRenderer> m_BladeRenderer;
    std::vector<engine::Handle<engine::MeshRenderer>> m_SpinBladeEffectRenderers;
    engine::Handle<engine::Material> m_BladeMaterialDefault;
    engine::Handle<engine::Material> m_BladeMaterialUp;
    engine::Handle<engine::Material> m_BladeMaterialDown;
    engine::Handle<engine::Material> m_SpinBladeEffectMaterialDefault;
    engine::Handle<engine::Material> m_SpinBladeEffectMaterialUp;
    engine::Handle<engine::Material> m_SpinBladeEffectMaterialDown;
    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::Transform> m_Trigger;
    engine::Handle<MultiBladeManager> m_BladeManager;
    engine::Handle<InGameCuttingObjectSkin> m_InGameCuttingObjectSkin;
    int m_LimitBladeValue = 0;
    float m_GainBladePerCoordChanged = 0.01f;
    float m_ExtendedChanged = 0.0f;
    float m_PositionZOffsetPerCoordChanged = 0.0f;
    float m_WaitGrassResetDuration = 0.3f;
    float m_WaitSpinBladeEffectResetDuration = 0.15f;
    float m_InvulnerabilityDuration = 0.15f;
    float m_LoseScaleDuration = 0.3f;
    float m_ScaleAnimationDuration = 0.3f;
    engine::AnimationCurve m_ScaleAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_CutIntensityVibration = 0.15f;
    float m_CutSharpnessVibration = 0.0f;
    int m_DebugValue = 1;

    int m_BladeValue = 0;
    int m_BladeValueInFinishLine = 0;

    void VisitFields(engine::FieldVisitor& v);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // The tool as it started (Cutting/CuttingObjectReset.cpp): it lives across levels, and a run
    // leaves it shrunk away, with its value, its phases and its end-flight layout. Runs for
    // every level the level manager builds.
    void ResetForNewLevel();

    void UpdateSize(int count, bool isEnd);
    void AddSize(int sizeAdded);
    void OnCollisionWithObstacle(int damage, const engine::Collider& other, bool canKill);
    void FinishLineReached();
    void ResetPerfectCuttingDelay() { m_CuttingGrassPerfectlyCount = 0; }
    void Lose();
    void TriggerHelicopter(bool active);
    void PlayHelicopterAction(bool isEnd, float duration);
    void StopHelicopterAction();

    // The cut of one physics step (also what FixedUpdate runs).
    void CutAction();

    int BladeValueInFinishLine() const { return m_BladeValueInFinishLine; }
    float BladeSizeValue() const { return m_BladeSizeValue; }
    MultiBladeManager* GetMultiBladeManager() const { return m_BladeManager.Get(); }
    int PendingPoints() const { return m_CurrentTextureCoordsChangedChount; }
    int PerfectStreak() const { return m_CuttingGrassPerfectlyCount; }
    bool IsCutting() const { return m_IsCutting; }
    bool IsAnimating() const { return m_IsAnimating; }
    bool IsVulnerable() const { return m_IsVulnerable; }

private:
    void OnStateChange(State state);
    void WaitToResetGrassAction(bool active);
    engine::Routine CO_WaitToResetGrassAction();
    void OnStartCutting();
    void OnStopCutting();
    void FadeSound(engine::Handle<engine::AudioSource> source, float volume, float fadeTime, const std::string& id);
    void CuttingGrassPerfectly();
    void InstantiateGrassCut();
    void WaitToResetSpinBladeEffect(bool active, bool effectUp);
    engine::Routine CO_WaitToResetSpinBladeEffect(bool effectUp);
    void TriggerInvulnerability();
    engine::Routine CO_Invulnerability();
    void SetMaterials(engine::Material* blade, engine::Material* effect);

    // What Start found, for ResetForNewLevel.
    int m_StartBladeValue = 0;
    engine::Vector3 m_StartLocalScale = engine::Vector3::one;
    engine::ParticleSystemSimulationSpace m_StartBreakSimulationSpace = engine::ParticleSystemSimulationSpace::Local;
    float m_InitialBladeSizeValue = 0.0f;
    float m_BladeSizeValue = 0.0f;
    float m_InitialBladePositionZ = 0.0f;
    float m_InitialBladeScaleZ = 1.0f;
    float m_StrimmerIdleAudioValue = 0.0f;
    int m_CurrentTextureCoordsChangedChount = 0;
    int m_CuttingGrassPerfectlyCount = 0;
    int m_AnimatedBladeValue = 0;
    std::vector<engine::Vector3> m_AllPositions;
    std::vector<engine::Color> m_AllColors;
    std::vector<engine::Vector2> m_CutCells;
    bool m_IsCutting = false;
    bool m_IsAnimating = false;
    bool m_IsVulnerable = true;
    engine::Handle<engine::AudioSource> m_CuttingObjectIdleAudioSource;
    engine::Handle<engine::AudioSource> m_CuttingActionAudioSource;
    engine::Handle<engine::AudioSource> m_GaugeAudioSource;
    engine::RoutineHandle m_InvulnerabilityCoroutine;
    engine::RoutineHandle m_WaitToResetGrassActionCoroutine;
    engine::RoutineHandle m_WaitToResetSpinBladeEffect;
    engine::Subscription m_StateSubscription;
    engine::Subscription m_LevelCreatedSubscription;
};

}  // namespace Run
