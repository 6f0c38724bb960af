/*
 * Cuts grass around the blade on each physics step and turns the points into blade size. Every new
 * cut restarts a short wait; when it runs out the cutting phase ends, and its points join the
 * blade value while a tween shows the growth. The real value and the animated one are kept apart,
 * and UpdateSize turns a value into scales and offsets measured from the layout recorded in Start.
 * Obstacle hits and the end flight lower the real value. Win and lose states silence the cutting
 * sounds.
 */
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"

#include <algorithm>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Widgets/Flash/FlashEffect.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Effects/FXGrassSpawner.h"
#include "Scripts/Run/Grass/GrassGroupBehaviour.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "engine/core/BuildFlags.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObjects.h"
#include "engine/tween/Tweens.h"

namespace Run {

using engine::Vector3;
using Hollowmere::GameTemplate::StateManager;

void CuttingObjectBehaviour::VisitFields(engine::FieldVisitor& v) {
    v("m_Spark", m_Spark);
    v("m_FXUp", m_FXUp);
    v("m_FXBreak", m_FXBreak);
    v("m_Blade", m_Blade);
    v("m_Container", m_Container);
    v("m_BladeCenter", m_BladeCenter);
    v("m_ExtendedBar", m_ExtendedBar);
    v("m_SpinBladeEffect", m_SpinBladeEffect);
    v("m_GrassLayerMask", m_GrassLayerMask);
    v("m_BladeRenderer", m_BladeRenderer);
    v("m_SpinBladeEffectRenderers", m_SpinBladeEffectRenderers);
    v("m_BladeMaterialDefault", m_BladeMaterialDefault);
    v("m_BladeMaterialUp", m_BladeMaterialUp);
    v("m_BladeMaterialDown", m_BladeMaterialDown);
    v("m_SpinBladeEffectMaterialDefault", m_SpinBladeEffectMaterialDefault);
    v("m_SpinBladeEffectMaterialUp", m_SpinBladeEffectMaterialUp);
    v("m_SpinBladeEffectMaterialDown", m_SpinBladeEffectMaterialDown);
    v("m_Animator", m_Animator);
    v("m_Trigger", m_Trigger);
    v("m_BladeManager", m_BladeManager);
    v("m_InGameCuttingObjectSkin", m_InGameCuttingObjectSkin);
    v("m_LimitBladeValue", m_LimitBladeValue);
    v("m_GainBladePerCoordChanged", m_GainBladePerCoordChanged);
    v("m_ExtendedChanged", m_ExtendedChanged);
    v("m_PositionZOffsetPerCoordChanged", m_PositionZOffsetPerCoordChanged);
    v("m_WaitGrassResetDuration", m_WaitGrassResetDuration);
    v("m_WaitSpinBladeEffectResetDuration", m_WaitSpinBladeEffectResetDuration);
    v("m_InvulnerabilityDuration", m_InvulnerabilityDuration);
    v("m_LoseScaleDuration", m_LoseScaleDuration);
    v("m_ScaleAnimationDuration", m_ScaleAnimationDuration);
    v("m_ScaleAnimationCurve", m_ScaleAnimationCurve);
    v("m_CutIntensityVibration", m_CutIntensityVibration);
    v("m_CutSharpnessVibration", m_CutSharpnessVibration);
    v("m_DebugValue", m_DebugValue);
    v("m_BladeValue", m_BladeValue);
}

// Records the starting layout, then applies the starting blade value to it. The base size, offset
// and bar length have to be read before UpdateSize runs, because it adds to them; reading them
// after growth would count that growth twice.
void CuttingObjectBehaviour::Start() {
    m_StartBladeValue = m_BladeValue;
    m_StartLocalScale = transform()->localScale();
    if (const engine::ParticleSystem* fx = m_FXBreak.Get()) m_StartBreakSimulationSpace = fx->m_SimulationSpace;
    const Library* library = Library::Instance();
    const float sizeMin = library ? library->m_BladeSizeMin : 0.5f;
    if (engine::Transform* blade = m_Blade.Get()) {
        Vector3 s = blade->localScale();
        s.x = sizeMin;
        blade->SetLocalScale(s);
    }
    m_InitialBladeSizeValue = m_BladeSizeValue = sizeMin;
    if (const engine::Transform* container = m_Container.Get()) m_InitialBladePositionZ = container->localPosition().z;
    if (const engine::Transform* bar = m_ExtendedBar.Get()) m_InitialBladeScaleZ = bar->localScale().z;
    m_AllPositions.clear();
    m_AllColors.clear();
    // The blade manager is initialized before UpdateSize, which already calls it.
    if (MultiBladeManager* blades = m_BladeManager.Get()) blades->Initialize();
    UpdateSize(m_BladeValue, false);
    if (LevelManager* levels = LevelManager::Instance()) {
        // Stops an idle sound that may still be running, so that two do not overlap; the new
        // source is kept for the volume change in the skin screen.
        levels->StopStrimmerIdleSound(0.0f);
        m_CuttingObjectIdleAudioSource = levels->StartStrimmerIdleSound();
        m_LevelCreatedSubscription = levels->OnLevelCreated.Subscribe([this] { ResetForNewLevel(); }, this);
    }
    if (StateManager* states = StateManager::Instance())
        m_StateSubscription = states->UpdateStateChange.Subscribe([this](State s) { OnStateChange(s); }, this);
}

void CuttingObjectBehaviour::OnStateChange(State state) {
    const StateManager* states = StateManager::Instance();
    const State previous = states ? states->previousState : State::MENU;
    if (state == State::WIN || state == State::LOSE) {
        if (LevelManager* levels = LevelManager::Instance()) levels->StopStrimmerIdleSound(0.0f);
        Corvane::AudioManager::Stop(AudioEvents::Strimmer_Action, 0.0f);
        // The stopped source goes back to the audio manager's pool: never touch it again.
        m_CuttingActionAudioSource.Reset();
    } else if (state == State::SKIN && previous == State::MENU) {
        if (engine::AudioSource* idle = m_CuttingObjectIdleAudioSource.Get()) {
            // The full volume is remembered for the way back to the menu: 0.8 drops to 0.4 and
            // returns to 0.8.
            m_StrimmerIdleAudioValue = idle->volume();
            idle->SetVolume(m_StrimmerIdleAudioValue / 2.0f);
        }
    } else if (state == State::MENU && previous == State::SKIN) {
        if (engine::AudioSource* idle = m_CuttingObjectIdleAudioSource.Get()) idle->SetVolume(m_StrimmerIdleAudioValue);
    }
}

// Works out the whole layout from the starting values, so repeated calls do not add up. With a
// base size of 0.5, a gain of 0.01 and a count of 50, the blade size becomes 1.0. The same number
// is the radius that CutAction cuts with.
void CuttingObjectBehaviour::UpdateSize(int count, bool isEnd) {
    const float fcount = static_cast<float>(count);
    m_BladeSizeValue = m_InitialBladeSizeValue + m_GainBladePerCoordChanged * fcount;
    for (engine::Transform* t : {m_SpinBladeEffect.Get(), m_Trigger.Get()}) {
        if (!t) continue;
        const Vector3 s = t->localScale();
        // Width and depth follow the blade size; the height stays as it was.
        t->SetLocalScale(Vector3(m_BladeSizeValue, s.y, m_BladeSizeValue));
    }
    if (engine::Transform* container = m_Container.Get()) {
        Vector3 p = container->localPosition();
        // A negative product adds nothing, so the container does not slide behind its starting
        // place. The bar's length below is held the same way.
        p.z = m_InitialBladePositionZ + std::max(m_PositionZOffsetPerCoordChanged * fcount, 0.0f);
        container->SetLocalPosition(p);
    }
    if (engine::Transform* bar = m_ExtendedBar.Get()) {
        Vector3 s = bar->localScale();
        s.z = m_InitialBladeScaleZ + std::max(m_ExtendedChanged * fcount, 0.0f);
        bar->SetLocalScale(s);
    }
    if (MultiBladeManager* blades = m_BladeManager.Get()) {
        // Uses the real value, not count, so during a growth tween the blades already match the
        // final value while the scales catch up. In the end flight only the part above the limit
        // counts: 120 with a limit of 100 leaves 20.
        blades->CheckBladeNeeded(m_BladeValue - (isEnd ? m_LimitBladeValue : 0), isEnd);
        blades->UpdateBladeSize();
    }
}

void CuttingObjectBehaviour::FixedUpdate() { CutAction(); }

// Finds the grass touched in this step, lets each group cut its cells, then passes the result on
// to the cutting phase, the grass effects and the character.
void CuttingObjectBehaviour::CutAction() {
    const engine::Transform* center = m_BladeCenter.Get();
    if (!center) return;
    const Vector3 c = center->position();
    std::vector<engine::Collider*> hits = engine::Physics::OverlapSphere(c, m_BladeSizeValue, m_GrassLayerMask);
    // Only when nothing lies around the blade is a second sphere tried, one radius further
    // forward. With a radius of 2 the first reaches 2 units ahead and the second from 0 to 4.
    if (hits.empty())
        hits = engine::Physics::OverlapSphere(c + center->forward() * m_BladeSizeValue, m_BladeSizeValue,
                                              m_GrassLayerMask);
    if (hits.empty()) return;

    Vector3 p = c;
    // The cut circle is placed at the runner's height, or at the blade's if there is no character.
    if (const CharacterModel* character = CharacterModel::Instance()) p.y = character->transform()->position().y;
    for (engine::Collider* collider : hits) {
        GrassGroupBehaviour* group = collider->GetComponentInParent<GrassGroupBehaviour>();
        if (!group) continue;  // content keeps only grass groups on the grass layer
        // Cells are cleared for each group, because they are paired below with that group's own
        // height.
        m_CutCells.clear();
        const GrassGroupBehaviour::CutResult cut =
            group->ChangeTextureCoordsValueInCircle(p, m_BladeSizeValue, m_CutCells, m_AllColors);
        // A forced value above 0 replaces the counted points. The result stays here until
        // OnStopCutting passes it to AddSize.
        m_CurrentTextureCoordsChangedChount =
            group->QuantityPointForcedValue() > 0 ? group->QuantityPointForcedValue() : cut.points;
        const float groupY = group->transform()->position().y;
        // A cell is a point on the ground: its y is the world z.
        for (const engine::Vector2 cell : m_CutCells) m_AllPositions.emplace_back(cell.x, groupY, cell.y);
        if (group->IsPerfectCutting()) CuttingGrassPerfectly();
        const bool newCut = !cut.nothingNew;
        // Only fresh grass restarts the wait, so passing over cells already cut lets the phase run
        // out.
        WaitToResetGrassAction(newCut);
        InstantiateGrassCut();
        if (CharacterModel* character = CharacterModel::Instance()) character->GrassAction(newCut);
    }
}

// Stopping the old coroutine also cancels its ending, so the phase closes one full wait after the
// last new cut. With a wait of 0.3 seconds and cuts at 0, 0.1 and 0.2, it ends at 0.5.
void CuttingObjectBehaviour::WaitToResetGrassAction(bool active) {
    if (!active) return;
    if (m_WaitToResetGrassActionCoroutine) StopCoroutine(m_WaitToResetGrassActionCoroutine);
    m_WaitToResetGrassActionCoroutine = StartCoroutine(CO_WaitToResetGrassAction());
}

engine::Routine CuttingObjectBehaviour::CO_WaitToResetGrassAction() {
    // The flag survives a restart of the coroutine, so sounds and vibration start once per phase
    // and not on every cut.
    if (!m_IsCutting) {
        m_IsCutting = true;
        OnStartCutting();
    }
    if (CharacterModel* character = CharacterModel::Instance()) character->GrassAction(true);
    co_await engine::WaitForSeconds(m_WaitGrassResetDuration);
    m_IsCutting = false;
    OnStopCutting();
}

void CuttingObjectBehaviour::OnStartCutting() {
    if (LevelManager* levels = LevelManager::Instance()) levels->StopStrimmerIdleSound(0.2f);
    // The source of an earlier phase is faded back in. The handle is empty on the first phase and
    // after a win or a loss, and then a new source is played.
    if (m_CuttingActionAudioSource)
        FadeSound(m_CuttingActionAudioSource, 0.5f, 0.2f, SWOOP_STRIMMER_ACTION_ID);
    else
        m_CuttingActionAudioSource =
            Corvane::AudioManager::Play(AudioEvents::Strimmer_Action, true, std::nullopt, std::nullopt, 0.2f);
    // OnStopCutting empties this handle, so each phase starts its own gauge sound.
    if (!m_GaugeAudioSource) m_GaugeAudioSource = Corvane::AudioManager::Play(AudioEvents::Strimmer_Gauge, true, 1.0f);
    if (VibrationManager* vibrations = VibrationManager::Instance())
        vibrations->StartContinuousVibration(m_CutIntensityVibration, m_CutSharpnessVibration, 10.0f,
                                             HapticType::LightImpact);
}

void CuttingObjectBehaviour::OnStopCutting() {
    // Points are paid when the phase ends, so the blade grows after a stretch of cutting and not
    // during it.
    AddSize(m_CurrentTextureCoordsChangedChount);
    if (CharacterModel* character = CharacterModel::Instance()) character->GrassAction(false);
    // A phase that outlives the end of the run must not bring the idle sound back.
    const StateManager* states = StateManager::Instance();
    const bool over = states && (states->currentState == State::WIN || states->currentState == State::LOSE);
    if (!over)
        if (LevelManager* levels = LevelManager::Instance()) levels->StartStrimmerIdleSound();
    Corvane::AudioManager::Stop(AudioEvents::Strimmer_Gauge, 0.0f);
    // Without the reset the next phase could take the stopped source for a running one and start
    // no gauge sound.
    m_GaugeAudioSource.Reset();
    // Unlike the gauge, this source is kept, faded to silence and reused by the next phase.
    FadeSound(m_CuttingActionAudioSource, 0.0f, 0.2f, SWOOP_STRIMMER_ACTION_ID);
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->StopContinuousVibrations();
}

// Fades a source from its present volume and stops it once a fade to 0 is complete. An empty
// handle is ignored.
void CuttingObjectBehaviour::FadeSound(engine::Handle<engine::AudioSource> source, float volume, float fadeTime,
                                       const std::string& id) {
    engine::AudioSource* s = source.Get();
    if (!s) return;
    // An earlier fade to 0 may have stopped the source, so it has to play again before its volume
    // rises.
    if (volume != 0.0f) s->Play();
    // A fade-out still running under this id would fight the new volume and then stop the sound at
    // its end.
    engine::Tweens::Kill(id);
    // The lambdas hold the handle, not the pointer, because the source may be gone before the fade
    // is over.
    engine::Tweens::To([source] { return source ? source->volume() : 0.0f; },
                       [source](float v) {
                           if (source) source->SetVolume(v);
                       },
                       volume, fadeTime)
        .SetId(id)
        .SetTarget(s)
        .OnComplete([source, volume] {
            if (volume == 0.0f && source) source->Stop();
        });
}

// Adds points to the real value at once and lets a tween show the growth. With 30 points and 12
// more, m_BladeValue is 42 straight away while the displayed value runs from 30 to 42.
void CuttingObjectBehaviour::AddSize(int sizeAdded) {
    // Completes a growth tween still running, so that its OnComplete clears m_IsAnimating and the
    // new growth can have its own tween.
    engine::Tweens::Kill(SWOOP_BLADE_SIZE_ANIMATION_ID, true);
    m_BladeValue += sizeAdded;
    // If a growth is still marked as running, the points are already counted and its OnComplete
    // shows them.
    if (m_IsAnimating) return;
    m_IsAnimating = true;
    m_AnimatedBladeValue = m_BladeValue - sizeAdded;
    engine::Tweens::To([this] { return m_AnimatedBladeValue; }, [this](int v) { m_AnimatedBladeValue = v; },
                       m_BladeValue, m_ScaleAnimationDuration)
        .SetEase(m_ScaleAnimationCurve)
        .SetId(SWOOP_BLADE_SIZE_ANIMATION_ID)
        .SetTarget(this)
        .OnStart([this] {
            Corvane::AudioManager::Play(AudioEvents::BladeSizeUpdated);
            if (engine::ParticleSystem* fx = m_FXUp.Get()) fx->Play(true);
            // These points are in m_BladeValue by now, so the counter is cleared to keep them from
            // being paid again.
            m_CurrentTextureCoordsChangedChount = 0;
            SetMaterials(m_BladeMaterialUp.Get(), m_SpinBladeEffectMaterialUp.Get());
        })
        .OnUpdate([this] { UpdateSize(m_AnimatedBladeValue, false); })
        .OnComplete([this] {
            SetMaterials(m_BladeMaterialDefault.Get(), m_SpinBladeEffectMaterialDefault.Get());
            // Settles on the real value, which may have changed during the tween: if a hit took 10
            // off a target of 42, the layout ends at 32.
            UpdateSize(m_BladeValue, false);
            m_IsAnimating = false;
        });
}

void CuttingObjectBehaviour::SetMaterials(engine::Material* blade, engine::Material* effect) {
    if (engine::MeshRenderer* r = m_BladeRenderer.Get()) r->SetSharedMaterial(blade);
    for (const auto& handle : m_SpinBladeEffectRenderers)
        if (engine::MeshRenderer* r = handle.Get()) r->SetSharedMaterial(effect);
}

// Listeners get the number of perfect cuts before this one: 0 for the first, 1 for the second. A
// count below 0 is raised to 0 beforehand, so the series starts from there.
void CuttingObjectBehaviour::CuttingGrassPerfectly() {
    m_CuttingGrassPerfectlyCount = std::max(m_CuttingGrassPerfectlyCount, 0);
    OnCuttingGrassPerfectly.Invoke(m_CuttingGrassPerfectlyCount);
    ++m_CuttingGrassPerfectlyCount;
    // The continuous vibration ends first, so the single pulse stands out.
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->StopContinuousVibrations();
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(HapticType::MediumImpact);
}

void CuttingObjectBehaviour::InstantiateGrassCut() {
    // Points the effect's forward axis straight up.
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(Vector3::up, Vector3::forward);
    // Takes positions and colours in pairs from the back, so the two lists have to be filled in
    // the same order. Each colour keeps its hue and saturation and gets the lowest and highest
    // brightness for the two ends of the effect.
    while (!m_AllPositions.empty() && !m_AllColors.empty()) {
        float h = 0.0f, s = 0.0f, v = 0.0f;
        engine::Color::RGBToHSV(m_AllColors.back(), h, s, v);
        const engine::Color down = engine::Color::HSVToRGB(h, s, GRASS_COLOR_VALUE_MIN);
        const engine::Color up = engine::Color::HSVToRGB(h, s, GRASS_COLOR_VALUE_MAX);
        FXGrassSpawner::Spawn(m_AllPositions.back(), rotation, down, up);
        m_AllPositions.pop_back();
        m_AllColors.pop_back();
    }
    // Whatever is left in the longer list has no partner and would shift the pairs of the next
    // cut.
    m_AllPositions.clear();
    m_AllColors.clear();
}

// Takes damage off the blade value, shows the smaller blade and starts a period in which further
// hits are ignored. While that period runs, a hit causes no damage, flash or sound.
void CuttingObjectBehaviour::OnCollisionWithObstacle(int damage, const engine::Collider& other, bool canKill) {
    (void)canKill;  // hits never kill the tool
    if (!m_IsVulnerable) return;
    const engine::Transform* center = m_BladeCenter.Get();
    // The spark appears at the point of the obstacle nearest to the blade centre, or to the tool
    // itself when no centre is set.
    const Vector3 p = other.ClosestPoint(center ? center->position() : transform()->position());
    // The value stops at 0: a damage of 8 on a value of 5 leaves 0, not -3.
    m_BladeValue = std::max(m_BladeValue - damage, 0);
    UpdateSize(m_BladeValue, false);
    WaitToResetSpinBladeEffect(true, false);
    Corvane::FlashEffect::GlobalFlash();
    Corvane::AudioManager::Play(AudioEvents::Blade_Break, false, engine::Random::Range(0.9f, 1.1f));
    if (const engine::GameObject* spark = m_Spark.Get()) engine::Instantiate(spark, p, engine::Quaternion::identity);
    TriggerInvulnerability();
}

void CuttingObjectBehaviour::WaitToResetSpinBladeEffect(bool active, bool effectUp) {
    if (!active) return;
    // A newer colour change cancels the older wait, which would otherwise bring the default
    // materials back too early.
    if (m_WaitToResetSpinBladeEffect) StopCoroutine(m_WaitToResetSpinBladeEffect);
    m_WaitToResetSpinBladeEffect = StartCoroutine(CO_WaitToResetSpinBladeEffect(effectUp));
}

engine::Routine CuttingObjectBehaviour::CO_WaitToResetSpinBladeEffect(bool effectUp) {
    if (effectUp)
        SetMaterials(m_BladeMaterialUp.Get(), m_SpinBladeEffectMaterialUp.Get());
    else
        SetMaterials(m_BladeMaterialDown.Get(), m_SpinBladeEffectMaterialDown.Get());
    co_await engine::WaitForSeconds(m_WaitSpinBladeEffectResetDuration);
    SetMaterials(m_BladeMaterialDefault.Get(), m_SpinBladeEffectMaterialDefault.Get());
}

void CuttingObjectBehaviour::TriggerInvulnerability() {
    // Restarting gives the full duration again; the old coroutine would end the protection at its
    // own earlier time.
    if (m_InvulnerabilityCoroutine) StopCoroutine(m_InvulnerabilityCoroutine);
    m_InvulnerabilityCoroutine = StartCoroutine(CO_Invulnerability());
}

engine::Routine CuttingObjectBehaviour::CO_Invulnerability() {
    m_IsVulnerable = false;
    co_await engine::WaitForSeconds(m_InvulnerabilityDuration);
    m_IsVulnerable = true;
}

// Stores the value reached at the finish line, capped by the level: 150 with a maximum of 120 is
// stored as 120. Without level info there is no cap, and m_BladeValue itself stays unchanged.
void CuttingObjectBehaviour::FinishLineReached() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelInfo* info = levels ? levels->CurrentLevelInfo() : nullptr;
    m_BladeValueInFinishLine = info ? std::min(m_BladeValue, info->BladeValueMax()) : m_BladeValue;
}

void CuttingObjectBehaviour::Lose() {
    engine::Tweens::Scale(transform(), 0.0f, m_LoseScaleDuration).SetEase(engine::Ease::Linear);
}

void CuttingObjectBehaviour::TriggerHelicopter(bool active) {
    if (engine::Animator* animator = m_Animator.Get()) animator->SetBool(ANIMATOR_HELICOPTER_ID(), active);
}

// The end flight uses up the blade, while a hop on the track only redraws it at its current value.
void CuttingObjectBehaviour::PlayHelicopterAction(bool isEnd, float duration) {
    if (!isEnd) {
        // A hop in the middle of the track keeps the value: only the layout is refreshed, so
        // that points paid by a cutting phase ending during the hop are not written over.
        engine::Tweens::Float(0.0f, 1.0f, duration, [this](float) { UpdateSize(m_BladeValue, false); })
            .SetEase(engine::Ease::Linear)
            .SetTarget(this);
        return;
    }
    // Tweens the real value down to m_LimitBladeValue. UpdateSize gets isEnd and subtracts that
    // limit for the blades: from 300 with a limit of 100, halfway leaves 200, which counts as 100,
    // and the end counts as 0.
    engine::Tweens::To([this] { return m_BladeValue; },
                       [this](int v) {
                           m_BladeValue = v;
                           UpdateSize(m_BladeValue, true);
                       },
                       m_LimitBladeValue, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this);
}

void CuttingObjectBehaviour::StopHelicopterAction() {
    if (engine::ParticleSystem* fx = m_FXBreak.Get())
        fx->m_SimulationSpace = engine::ParticleSystemSimulationSpace::World;
}

void CuttingObjectBehaviour::Update() {
    // The code below is still compiled in other builds, but this return keeps it from running.
    if constexpr (!engine::build::kDebug) return;
    // Developer keys, in debug builds only: A grows the blade, R shrinks it.
    if (engine::Input::GetKey(engine::KeyCode::A)) {
        // Applies on every frame while the key is held, not once per press.
        m_BladeValue += m_DebugValue;
        UpdateSize(m_BladeValue, false);
    } else if (engine::Input::GetKey(engine::KeyCode::R)) {
        m_BladeValue -= m_DebugValue;
        UpdateSize(m_BladeValue, false);
    }
}

}  // namespace Run
