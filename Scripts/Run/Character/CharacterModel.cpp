/*
 * Drives the runner from three sides: game states start and stop its movement, drags from the
 * controller go to MoveLateral, and Update runs the frame's steps in a fixed order. LateUpdate
 * then looks for ground below and, where there is none, calls JumpAction for either a jump across
 * or a fall, depending on the current tree zone. Level events take the runner off level objects
 * and reset it. Handles are tested before use, so an unset part just skips its step.
 */
#include "Scripts/Run/Character/CharacterModel.h"

#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Camera/CameraManager.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace Run {

using engine::Vector3;
using Hollowmere::GameTemplate::StateManager;

// m_IsDying and m_IsHelicopterEndLevel are not listed: they are run state, which ResetForNewLevel
// clears.
void CharacterModel::VisitFields(engine::FieldVisitor& v) {
    v("m_CharacterView", m_CharacterView);
    v("m_CharacterController", m_CharacterController);
    v("m_CuttingObjectBehaviour", m_CuttingObjectBehaviour);
    v("m_MoveForward", m_MoveForward);
    v("m_MoveLateral", m_MoveLateral);
    v("m_CuttingObject", m_CuttingObject);
    v("m_Character", m_Character);
    v("m_TargetFalling", m_TargetFalling);
    v("m_CapsuleCollider", m_CapsuleCollider);
    v("m_Shadow", m_Shadow);
    v("m_InGameCharacterSkin", m_InGameCharacterSkin);
    v("m_SuicideJumpPower", m_SuicideJumpPower);
    v("m_SuicideJumpDuration", m_SuicideJumpDuration);
    v("m_NoSuicideJumpPower", m_NoSuicideJumpPower);
    v("m_NoSuicideJumpDuration", m_NoSuicideJumpDuration);
    v("m_RaftJumpPower", m_RaftJumpPower);
    v("m_RaftJumpDuration", m_RaftJumpDuration);
    v("m_DelayToCheckWaterOnSuicide", m_DelayToCheckWaterOnSuicide);
    v("m_WaterLayer", m_WaterLayer);
    v("m_WaterSplashFXPrefab", m_WaterSplashFXPrefab);
    v("m_HelicopterJumpHeight", m_HelicopterJumpHeight);
    v("m_HelicopterJumpSpeedMultiplier", m_HelicopterJumpSpeedMultiplier);
    v("m_MinMaxEndLevelHelicopterSpeedMultiplier", m_MinMaxEndLevelHelicopterSpeedMultiplier);
    v("m_MaxEndLevelHelicopter", m_MaxEndLevelHelicopter);
    v("m_BumperJumpHeight", m_BumperJumpHeight);
    v("m_BumperJumpSpeedMultiplicator", m_BumperJumpSpeedMultiplicator);
    v("m_ShadowOffset", m_ShadowOffset);
    v("m_GroundLayerMask", m_GroundLayerMask);
    v("m_GroundSoundLayerMask", m_GroundSoundLayerMask);
    v("m_BumperLayerMask", m_BumperLayerMask);
    v("m_CheckGround", m_CheckGround);
}

void CharacterModel::Awake() {
    // Must be taken before anything moves the runner or gives it another parent, as each new level
    // puts these values back.
    m_StartParent = transform()->parent();
    m_StartLocalPosition = transform()->localPosition();
    m_StartLocalRotation = transform()->localRotation();
    m_StartCheckGround = m_CheckGround;
    if (StateManager* states = StateManager::Instance())
        m_StateSubscription = states->UpdateStateChange.Subscribe([this](State s) { OnStateChange(s); }, this);
    SubscribeSteering();
    if (CuttingObjectBehaviour* tool = m_CuttingObjectBehaviour.Get())
        m_BladeHelicopterSubscription =
            tool->OnBladeHelicopterFinished.Subscribe([this] { m_BladeHelicopterSubscription = {}; }, this);
}

// Kept apart from Awake because ResetForNewLevel calls it again when the steering subscription is
// no longer active.
void CharacterModel::SubscribeSteering() {
    if (CharacterController* controller = m_CharacterController.Get())
        m_MoveSubscription = controller->OnMove.Subscribe(
            [this](engine::Vector2 delta) {
                if (MoveLateral* lateral = m_MoveLateral.Get()) lateral->Move(delta);
            },
            this);
}

void CharacterModel::Start() {
    // In Start, when every scene object can be found; the first level is built after it.
    if (LevelManager* levels = LevelManager::Instance()) {
        // Both events are needed: cleaning detaches the runner from an object such as a raft while
        // keeping its world pose, and created then restores the starting pose and state.
        m_LevelCleaningSubscription = levels->OnLevelCleaning.Subscribe([this] { LeaveLevelObject(); }, this);
        m_LevelCreatedSubscription = levels->OnLevelCreated.Subscribe([this] { ResetForNewLevel(); }, this);
    }
}

void CharacterModel::OnDestroy() {
    // Scoped subscriptions: each goes away with its owner, whichever is destroyed first.
    m_StateSubscription = {};
    m_MoveSubscription = {};
    m_BladeHelicopterSubscription = {};
    m_LevelCleaningSubscription = {};
    m_LevelCreatedSubscription = {};
}

// States not listed leave the movement as it is.
void CharacterModel::OnStateChange(State state) {
    switch (state) {
        case State::INGAME: StartMove(); break;
        case State::WIN:
            StopMove();
            SetWinAnimation();
            break;
        case State::LOSE: StopMove(); break;
        default: break;
    }
}

// The animation speed is zeroed here, and Update then feeds it the real speed each frame.
void CharacterModel::StartMove() {
    if (CharacterView* view = m_CharacterView.Get()) view->SetSpeedAnimation(0.0f);
    if (MoveForward* forward = m_MoveForward.Get()) forward->Initialization();
    if (MoveLateral* lateral = m_MoveLateral.Get()) lateral->Initialization();
}

void CharacterModel::StopMove() {
    if (MoveForward* forward = m_MoveForward.Get()) forward->StopMove();
    if (MoveLateral* lateral = m_MoveLateral.Get()) lateral->StopMove();
}

void CharacterModel::ActiveMove() {
    if (MoveForward* forward = m_MoveForward.Get()) forward->ActiveMove();
    if (MoveLateral* lateral = m_MoveLateral.Get()) lateral->ActiveMove();
}

void CharacterModel::SetWinAnimation() {
    if (CharacterView* view = m_CharacterView.Get()) view->SetWinAnimation();
}

// Leaving the grass sets the library's normal speed, not the speed held on entry, so any other
// speed set in between is lost.
void CharacterModel::GrassAction(bool active) {
    MoveForward* forward = m_MoveForward.Get();
    const Library* library = Library::Instance();
    if (!forward || !library) return;
    forward->SetForwardSpeed(active ? library->m_PlayerCuttingGrassForwardSpeed : library->m_PlayerForwardSpeed, true);
}

void CharacterModel::FinishLineReached() {
    if (CuttingObjectBehaviour* tool = m_CuttingObjectBehaviour.Get()) tool->FinishLineReached();
}

// The ray starts 1 above the runner and is 2 long, so it finds ground down to 1 below. No hit, or
// a collider without a Ground component, counts as concrete.
GroundType CharacterModel::GetGroundType() const {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(transform()->position() + Vector3::up, Vector3::down, hit, 2.0f,
                                 m_GroundSoundLayerMask))
        if (const engine::Collider* collider = hit.collider())
            if (const Ground* ground = collider->GetComponent<Ground>()) return ground->GetGroundType();
    return GroundType::Concrete;
}

std::vector<engine::Collider*> CharacterModel::CheckGround(int layerMask) const {
    Vector3 p = transform()->position();
    // Tests the sideways position the runner is steering to, not the one it has now; height and
    // distance stay its own.
    if (const MoveLateral* lateral = m_MoveLateral.Get()) p.x = lateral->TargetPosX();
    const engine::CapsuleCollider* capsule = m_CapsuleCollider.Get();
    return engine::Physics::OverlapSphere(p, capsule ? capsule->radius() : 0.5f, layerMask);
}

// The order matters: the forward step comes first, so the camera and shadow work from this frame's
// position. Without a MoveForward the animation gets speed 0.
void CharacterModel::Update() {
    MoveForward* forward = m_MoveForward.Get();
    if (forward) forward->ManualUpdate();
    const float speed = forward ? forward->ManualLateUpdate() : 0.0f;
    if (CharacterView* view = m_CharacterView.Get()) view->SetSpeedAnimation(speed);
    if (CameraManager* camera = CameraManager::Instance()) camera->ManualUpdate();
    PlaceShadow();
}

void CharacterModel::PlaceShadow() {
    engine::Transform* shadow = m_Shadow.Get();
    if (!shadow) return;
    engine::RaycastHit hit;
    // Starting 0.1 up keeps ground level with the feet below the start of the ray. With nothing
    // within 100 units the shadow is hidden.
    const bool grounded = engine::Physics::Raycast(transform()->position() + Vector3::up * 0.1f, Vector3::down, hit,
                                                   100.0f, m_GroundLayerMask);
    shadow->gameObject()->SetActive(grounded);
    if (!grounded) return;
    Vector3 p = shadow->position();
    // Only the height follows the ground: over ground at 0 with offset 0.1 the shadow stays at
    // 0.1, however high the runner jumps.
    p.y = hit.point.y + m_ShadowOffset;
    shadow->SetPosition(p);
}

void CharacterModel::LateUpdate() { CheckGround(); }

void CharacterModel::CheckGround() {
    // Without the dying test, a dying runner over a gap would call JumpAction again every frame.
    if (m_IsDying || !m_CheckGround) return;
    // Ground down to 9.9 below the runner still counts, so a runner at height 5 over ground at 0
    // passes, while one at 12 with nothing nearer is over a gap.
    if (engine::Physics::Raycast(transform()->position() + Vector3::up * 0.1f, Vector3::down,
                                 RAYCAST_GROUND_DISTANCE_MAX, m_GroundLayerMask))
        return;
    const TreeManager* zone = m_CurrentTreeManager.Get();
    // A gap is survived only inside a zone that currently allows the jump; no zone at all means a
    // fall.
    const bool suicide = !zone || !zone->CanJump();
    // A fall aims at m_TargetFalling, or at the runner's own position when that is unset; a jump
    // aims at the zone's target.
    Vector3 target =
        suicide ? (m_TargetFalling ? m_TargetFalling->position() : transform()->position()) : zone->TargetPosition();
    // Keeps the runner in its lane: from x = 1.5 toward a target at x = 0, it still aims for 1.5.
    target.x = transform()->position().x;
    JumpAction(suicide, target);
}

}  // namespace Run
