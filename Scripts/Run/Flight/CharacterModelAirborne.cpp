// The runner's airborne operations: the jump primitive and what is built on it (the hop over a
// built bridge, the fatal fall, bumper launches and their chains, the raft, helicopter hops and
// flights, the end flight over the runway) and the death sequence.
//
// Durations divide a distance by the forward speed; at a speed of 0 (the start ramp) a jump or
// a flight takes no time instead of dividing by zero. The end flight's speed factor maps the
// distance upgrade's levels 1..m_MaxEndLevelHelicopter onto its bounds; a top level of 1 gives
// the upper bound instead of dividing by zero.
#include <cmath>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Core/NumberExtensions.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/Run/Camera/CameraManager.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "Scripts/Run/Seams/SavedRecord.h"
#include "Scripts/Run/Track/BumperBehaviour.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObjects.h"
#include "engine/tween/Tweens.h"

namespace Run {

using engine::Vector3;

namespace {

// A negative speed gives 0 as well. A distance of 12 at speed 6 takes 2 s.
float TimeFor(float distance, float speed) { return speed > 0.0f ? distance / speed : 0.0f; }

}  // namespace

// Takeoff state is set at once and landing is handled when the tween completes. With
// enableMovementsAfterJump false, ground checks and forward motion stay off after landing, so the
// callback or a later call has to restore them: OnLandAfterBump, TriggerHelicopter and StopRaft do
// this for their jumps.
void CharacterModel::DoJump(engine::Transform* mover, Vector3 target, float height, float duration,
                            std::function<void()> jumpFinished, bool enableMovementsAfterJump, bool isSuicide) {
    OnJumpStart(isSuicide);
    if (!mover) return;
    engine::Tweens::Jump(mover, target, height, 1, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, jumpFinished = std::move(jumpFinished), enableMovementsAfterJump] {
            // Landing comes before the callback; the other way round, a jump started by the
            // callback would have its takeoff state undone.
            if (enableMovementsAfterJump) OnJumpEnd();
            if (jumpFinished) jumpFinished();
        });
}

// Turns off ground checks and forward motion for the time in the air; OnJumpEnd is the counterpart
// that turns both on again. Steering is left alone here, so callers that need it off stop it
// themselves.
void CharacterModel::OnJumpStart(bool isSuicide) {
    m_CheckGround = false;
    if (MoveForward* forward = m_MoveForward.Get()) forward->StopMove();
    if (CharacterView* view = m_CharacterView.Get()) view->DoJumpAnimation(true);
    Corvane::AudioManager::Play(isSuicide ? AudioEvents::Character_Suicide : AudioEvents::Character_Jump, false,
                                engine::Random::Range(0.9f, 1.1f));
    if (!isSuicide)
        InvokeCallback(
            "StopCharacterJumpSound", [this] { StopCharacterJumpSound(); }, 0.2f);
}

void CharacterModel::OnJumpEnd() {
    m_CheckGround = true;
    if (MoveForward* forward = m_MoveForward.Get()) forward->ActiveMove();
    if (CharacterView* view = m_CharacterView.Get()) view->DoJumpAnimation(false);
    Corvane::AudioManager::Play(AudioEvents::Character_Land);
}

void CharacterModel::StopCharacterJumpSound() { Corvane::AudioManager::Stop(AudioEvents::Character_Jump, 0.2f); }

// A fatal jump runs Suicide first and never restores movement. The other kind moves the root and
// gives control back on landing.
void CharacterModel::JumpAction(bool suicide, Vector3 target) {
    m_JumpCalls.push_back({suicide, target});
    if (suicide) {
        Suicide(false);
        // Only the body falls; the root stays where the ground ended.
        DoJump(m_Character.Get(), target, m_SuicideJumpPower, m_SuicideJumpDuration, nullptr, false, true);
    } else {
        DoJump(transform(), target, m_NoSuicideJumpPower, m_NoSuicideJumpDuration, nullptr, true, false);
    }
}

// Shared by the fatal fall and the sinking raft. It stops steering but not forward motion: in a
// fall the DoJump that follows does that, and on a raft StartRaft's jump has already done it.
// Setting m_IsDying makes Bump ignore later bumpers.
void CharacterModel::Suicide(bool sinking) {
    m_IsDying = true;
    if (MoveLateral* lateral = m_MoveLateral.Get()) lateral->StopMove();
    if (CuttingObjectBehaviour* tool = m_CuttingObjectBehaviour.Get()) tool->Lose();
    LaunchLose(sinking);
    // A fall may end on land or in water, so it is checked after a delay; sinking plays its
    // drowning sound straight away.
    if (!sinking)
        InvokeCallback(
            "CheckWater", [this] { CheckWater(); }, m_DelayToCheckWaterOnSuicide);
    if (LevelManager* levels = LevelManager::Instance()) levels->StopStrimmerIdleSound(0.2f);
}

void CharacterModel::LaunchLose(bool sinking) {
    InvokeCallback(
        "Lose", [this] { Lose(); }, m_SuicideJumpDuration * 0.5f);
    CharacterView* view = m_CharacterView.Get();
    if (!sinking) {
        if (view) view->SetLoseAnimation();
    } else {
        if (view) view->SetSinkAnimation();
        Corvane::AudioManager::Play(AudioEvents::Character_Drowning);
    }
}

void CharacterModel::CheckWater() {
    const CharacterView* view = m_CharacterView.Get();
    // The fatal fall moves m_Character and leaves the root behind, so the view's position is
    // preferred and the root's is the fallback.
    const Vector3 at = view ? view->transform()->position() : transform()->position();
    if (engine::Physics::OverlapSphere(at, 0.5f, m_WaterLayer).empty()) return;
    if (const engine::GameObject* splash = m_WaterSplashFXPrefab.Get()) {
        const engine::Animator* animator = view ? view->m_Animator.Get() : nullptr;
        const Vector3 p = animator ? animator->transform()->position() : at;
        const LevelManager* levels = LevelManager::Instance();
        LevelInfo* info = levels ? levels->CurrentLevelInfo() : nullptr;
        // The splash is parented to the current level when there is one. The sound below plays
        // even without a splash prefab.
        engine::Instantiate(splash, p, engine::Quaternion::identity, info ? info->transform() : nullptr);
    }
    Corvane::AudioManager::Play(AudioEvents::Character_WaterSplash);
}

void CharacterModel::Lose() {
    if (GameManager* game = GameManager::Instance()) game->Lose();
}

// The flight time follows the running speed: 12 units at speed 6 with a multiplicator of 2 take 1
// s. The camera gets the same duration, so its animation spans the jump.
void CharacterModel::Bump(engine::Transform* endBumpPosition) {
    if (m_IsDying || !endBumpPosition) return;
    const MoveForward* forward = m_MoveForward.Get();
    const float speed = forward ? forward->CurrentForwardSpeed() : 0.0f;
    const Vector3 end = endBumpPosition->position();
    const float duration =
        TimeFor(Vector3::Distance(transform()->position(), end), speed * m_BumperJumpSpeedMultiplicator);
    DoJump(
        transform(), end, m_BumperJumpHeight, duration, [this] { OnLandAfterBump(); }, false, false);
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(HapticType::MediumImpact);
    Corvane::AudioManager::Play(AudioEvents::Bumper);
    if (CameraManager* camera = CameraManager::Instance()) camera->JumpAnimation(duration);
}

// A landing on another bumper hands the runner over with movement still off, which lets launches
// chain; a landing anywhere else ends the jump normally.
void CharacterModel::OnLandAfterBump() {
    BumperBehaviour* next = nullptr;
    if (CheckGround<BumperBehaviour>(m_BumperLayerMask, next) && next) {
        next->TriggerBumper(*this);
        return;
    }
    OnJumpEnd();
}

// After the jump just the pose is reset: steering, forward motion and ground checks stay off for
// the ride, until StopRaft.
void CharacterModel::StartRaft(Vector3 target, std::function<void()> jumpFinished) {
    if (MoveLateral* lateral = m_MoveLateral.Get()) lateral->StopMove();
    DoJump(
        transform(), target, m_RaftJumpPower, m_RaftJumpDuration,
        [this, jumpFinished = std::move(jumpFinished)] {
            if (CharacterView* view = m_CharacterView.Get()) view->DoJumpAnimation(false);
            if (jumpFinished) jumpFinished();
        },
        false, false);
}

void CharacterModel::StopRaft(bool suicide) {
    if (suicide) {
        Suicide(true);
        return;
    }
    m_CheckGround = true;
    ActiveMove();
}

// The flight target and the end-level flag are stored before the jump because TriggerHelicopter
// takes no arguments and LaunchHelicopter reads them on landing.
void CharacterModel::TriggerJumpBeforeHelicopter(engine::Transform* targetJumpPosition,
                                                 engine::Transform* targetHelicopterPosition, bool isEndLevel) {
    m_HelicopterTargetPosition = targetHelicopterPosition;
    m_IsHelicopterEndLevel = isEndLevel;
    if (!targetJumpPosition) return;
    const MoveForward* forward = m_MoveForward.Get();
    const float speed = forward ? forward->CurrentForwardSpeed() : 0.0f;
    const Vector3 end = targetJumpPosition->position();
    const float duration =
        TimeFor(Vector3::Distance(transform()->position(), end), speed * m_HelicopterJumpSpeedMultiplier);
    DoJump(
        transform(), end, m_HelicopterJumpHeight, duration, [this] { TriggerHelicopter(); }, false, false);
}

void CharacterModel::TriggerHelicopter() {
    // Forward motion has to run during the flight, since the flight's tween moves the runner in
    // height alone.
    if (MoveForward* forward = m_MoveForward.Get()) forward->ActiveMove();
    if (CharacterView* view = m_CharacterView.Get()) {
        view->DoJumpAnimation(false);
        view->SetHelicopterAnimation(true);
    }
    if (CuttingObjectBehaviour* tool = m_CuttingObjectBehaviour.Get()) tool->TriggerHelicopter(true);
    LaunchHelicopter();
    Corvane::AudioManager::Play(AudioEvents::Helicopter, true, std::nullopt, std::nullopt, 0.25f);
}

void CharacterModel::LaunchHelicopter() {
    // Two height tweens would fight over the same transform, so an earlier one is removed first.
    engine::Tweens::Kill(SWOOP_MOVE_Y_ID);
    m_CheckGround = false;
    const float speed = GetHelicopterSpeed();
    if (m_IsHelicopterEndLevel)
        if (MultiplierManager* runway = MultiplierManager::Instance()) runway->StartAction();
    const engine::Transform* target = m_HelicopterTargetPosition.Get();
    const Vector3 here = transform()->position();
    const Vector3 to = target ? target->position() : here;
    // Just the z distance counts, as forward motion covers it while the tween covers the height:
    // 30 units at speed 10 give 3 s, and both arrive together. Without a target the duration is 0.
    const float duration = TimeFor(std::fabs(here.z - to.z), speed);
    if (CuttingObjectBehaviour* tool = m_CuttingObjectBehaviour.Get())
        tool->PlayHelicopterAction(m_IsHelicopterEndLevel, duration);
    engine::Tweens::MoveY(transform(), to.y, duration)
        .SetEase(engine::Ease::Linear)
        .SetId(SWOOP_MOVE_Y_ID)
        .OnComplete([this] { OnLandAfterHelicopter(); });
    OnActiveHelicopter.Invoke(true);
}

// More than a getter: for an end flight it also changes the runner's forward speed, so call it
// once per flight or the factor may be applied again.
float CharacterModel::GetHelicopterSpeed() {
    MoveForward* forward = m_MoveForward.Get();
    if (!forward) return 0.0f;
    float speed = forward->CurrentForwardSpeed();
    if (!m_IsHelicopterEndLevel) return speed;
    const float factor = EndFlightSpeedFactor();
    speed *= factor;
    // The forward motion applies the library's multiplicator itself: hand it the raw speed
    // times the factor, so that the flight covers exactly the distance the timing assumes.
    forward->SetForwardSpeed(forward->RawCurrentForwardSpeed() * factor, true);
    return speed;
}

// With bounds 1 to 2 and a top level of 11, level 6 gives 1.5, and a level above 11 is held at 2.
// A missing record counts as level 1.
float CharacterModel::EndFlightSpeedFactor() const {
    const Data* data = SavedRecord();
    const float skill = static_cast<float>(data ? data->endLevelDistanceSkill : 1);
    const float lo = m_MinMaxEndLevelHelicopterSpeedMultiplier.x;
    const float hi = m_MinMaxEndLevelHelicopterSpeedMultiplier.y;
    const float top = static_cast<float>(m_MaxEndLevelHelicopter);
    // An upgrade whose top level is its first has no slope to follow: that level is the top.
    if (top == 1.0f) return skill >= top ? hi : lo;
    const float f = Corvane::NumberExtensions::Remap(skill, 1.0f, top, lo, hi);
    return engine::Mathf::Clamp(f, lo, hi);
}

// OnJumpEnd is not needed here, since forward motion has been on since TriggerHelicopter. The tool
// leaves its flight state before MultiplierReached, which ends its run through Lose. Listeners
// hear of the landing last, when all of this is done.
void CharacterModel::OnLandAfterHelicopter() {
    m_CheckGround = true;
    if (CharacterView* view = m_CharacterView.Get()) view->SetHelicopterAnimation(false);
    if (CuttingObjectBehaviour* tool = m_CuttingObjectBehaviour.Get()) {
        tool->StopHelicopterAction();
        tool->TriggerHelicopter(false);
    }
    Corvane::AudioManager::Stop(AudioEvents::Helicopter, 0.25f);
    if (m_IsHelicopterEndLevel) MultiplierReached();
    OnActiveHelicopter.Invoke(false);
}

void CharacterModel::MultiplierReached() {
    m_MoveSubscription = {};  // steering ends for good
    StopAction();
    if (MoveLateral* lateral = m_MoveLateral.Get()) lateral->SetTargetLateralPos(0.0f, 0.5f);
    if (MultiplierManager* runway = MultiplierManager::Instance()) runway->MultiplierPartReached();
}

// The tool's Lose also serves a completed run: m_IsDying stays false and GameManager is not told
// of a loss.
void CharacterModel::StopAction() {
    StopMove();
    if (CuttingObjectBehaviour* tool = m_CuttingObjectBehaviour.Get()) tool->Lose();
    if (LevelManager* levels = LevelManager::Instance()) levels->StopStrimmerIdleSound(0.2f);
}

}  // namespace Run
