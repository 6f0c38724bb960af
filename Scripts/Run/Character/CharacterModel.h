#pragma once
// The runner: the per-frame loop (forward motion, animation speed, camera, shadow), the hooks
// on game-state changes and, after every per-frame update, the ground check.
#include <functional>
#include <vector>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/GameTemplate/State.h"
#include "Scripts/Run/Character/CharacterController.h"
#include "Scripts/Run/Character/CharacterView.h"
#include "Scripts/Run/Character/Ground.h"
#include "Scripts/Run/Character/MoveForward.h"
#include "Scripts/Run/Character/MoveLateral.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Skins/CharacterSkin.h"
#include "Scripts/Run/Trees/TreeManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Run {

class CharacterModel : public Corvane::SingletonComponent<CharacterModel> {
public:
    using State = Hollowmere::GameTemplate::State;

    static constexpr float RAYCAST_GROUND_DISTANCE_MAX = 10.0f;
    static constexpr const char* SWOOP_MOVE_Y_ID = "MoveYId";
    static inline engine::Event<bool> OnActiveHelicopter;

    engine::Handle<CharacterView> m_CharacterView;
    engine::Handle<CharacterController> m_CharacterController;
    engine::Handle<CuttingObjectBehaviour> m_CuttingObjectBehaviour;
    engine::Handle<MoveForward> m_MoveForward;
    engine::Handle<MoveLateral> m_MoveLateral;
    engine::Handle<engine::Transform> m_CuttingObject;
    engine::Handle<engine::Transform> m_Character;
    engine::Handle<engine::Transform> m_TargetFalling;
    engine::Handle<engine::CapsuleCollider> m_CapsuleCollider;
    engine::Handle<engine::Transform> m_Shadow;
    engine::Handle<InGameCharacterSkin> m_InGameCharacterSkin;
    float m_SuicideJumpPower = 2.0f;
    float m_SuicideJumpDuration = 1.0f;
    float m_NoSuicideJumpPower = 2.0f;
    float m_NoSuicideJumpDuration = 1.0f;
    float m_RaftJumpPower = 2.0f;
    float m_RaftJumpDuration = 1.0f;
    float m_DelayToCheckWaterOnSuicide = 1.0f;
    int m_WaterLayer = 0;
    engine::Handle<engine::GameObject> m_WaterSplashFXPrefab;
    float m_HelicopterJumpHeight = 0.25f;
    float m_HelicopterJumpSpeedMultiplier = 1.0f;
    engine::Vector2 m_MinMaxEndLevelHelicopterSpeedMultiplier{1.0f, 3.0f};
    int m_MaxEndLevelHelicopter = 15;
    float m_BumperJumpHeight = 2.0f;
    float m_BumperJumpSpeedMultiplicator = 2.0f;
    float m_ShadowOffset = 0.1f;
    int m_GroundLayerMask = 1;
    int m_GroundSoundLayerMask = 1;
    int m_BumperLayerMask = 0;
    bool m_CheckGround = true;
    bool m_IsDying = false;
    bool m_IsHelicopterEndLevel = false;

    void VisitFields(engine::FieldVisitor& v);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void StartMove();
    void StopMove();
    void ActiveMove();
    void SetWinAnimation();
    void GrassAction(bool active);
    void FinishLineReached();
    GroundType GetGroundType() const;
    std::vector<engine::Collider*> CheckGround(int layerMask) const;
    template <class T> bool CheckGround(int layerMask, T*& out) const {
        out = nullptr;
        const std::vector<engine::Collider*> hits = CheckGround(layerMask);
        if (hits.empty()) return false;
        out = hits.front()->template GetComponent<T>();
        return true;
    }
    // The per-frame ground check (run after all per-frame updates).
    void CheckGround();

    // Jumps, falls and flights (Flight/CharacterModelAirborne.cpp). Every gap the ground check
    // finds is also recorded, with its outcome.
    struct JumpCall {
        bool suicide = false;
        engine::Vector3 target;
    };
    void JumpAction(bool suicide, engine::Vector3 target);
    const std::vector<JumpCall>& JumpCalls() const { return m_JumpCalls; }
    void DoJump(engine::Transform* mover, engine::Vector3 target, float height, float duration,
                std::function<void()> jumpFinished, bool enableMovementsAfterJump, bool isSuicide);
    void OnJumpStart(bool isSuicide);
    void OnJumpEnd();
    void StopCharacterJumpSound();
    void Suicide(bool sinking);
    void LaunchLose(bool sinking);
    void CheckWater();
    void Lose();
    void Bump(engine::Transform* endBumpPosition);
    void OnLandAfterBump();
    void StartRaft(engine::Vector3 target, std::function<void()> jumpFinished);
    void StopRaft(bool suicide);
    void TriggerJumpBeforeHelicopter(engine::Transform* targetJumpPosition, engine::Transform* targetHelicopterPosition,
                                     bool isEndLevel);
    void TriggerHelicopter();
    void LaunchHelicopter();
    float GetHelicopterSpeed();
    // The end flight's speed factor from the saved distance upgrade, within its bounds.
    float EndFlightSpeedFactor() const;
    void OnLandAfterHelicopter();
    void MultiplierReached();
    void StopAction();

    // The runner as the scene started (Character/CharacterModelReset.cpp): it lives across
    // levels, and a run leaves it wherever and however the level ended. Runs for every level
    // the level manager builds; the tool and the camera rig reset themselves likewise.
    void ResetForNewLevel();

    CuttingObjectBehaviour* GetCuttingObjectBehaviour() const { return m_CuttingObjectBehaviour.Get(); }
    engine::Transform* CuttingObject() const { return m_CuttingObject.Get(); }
    bool IsDying() const { return m_IsDying; }
    void SetCurrentTreeManager(TreeManager* zone) { m_CurrentTreeManager = zone; }

private:
    void OnStateChange(State state);
    void PlaceShadow();
    void SubscribeSteering();
    void LeaveLevelObject();

    engine::Handle<TreeManager> m_CurrentTreeManager;
    engine::Handle<engine::Transform> m_HelicopterTargetPosition;
    std::vector<JumpCall> m_JumpCalls;
    // The pose and ground check the runner woke up with, for ResetForNewLevel.
    engine::Handle<engine::Transform> m_StartParent;
    engine::Vector3 m_StartLocalPosition;
    engine::Quaternion m_StartLocalRotation;
    bool m_StartCheckGround = true;
    engine::Subscription m_StateSubscription;
    engine::Subscription m_LevelCleaningSubscription;
    engine::Subscription m_LevelCreatedSubscription;
    engine::Subscription m_MoveSubscription;
    engine::Subscription m_BladeHelicopterSubscription;
};

}  // namespace Run
