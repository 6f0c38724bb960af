#pragma once
// The run camera: follows the runner's height and distance exactly, and sideways only partly
// and smoothly within narrow bounds; for special sections its body eases onto framing rigs.
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Run {

enum class TargetType { Default = 0, Bridge = 1, Multiplier = 2, Village = 3 };

class CameraManager : public Corvane::SingletonComponent<CameraManager> {
public:
    engine::Event<TargetType> OnMoveFinished;

    engine::Handle<engine::Camera> m_Camera;
    engine::Handle<engine::Transform> m_Target;
    engine::Handle<engine::Transform> m_MainCamera;
    engine::Handle<engine::Transform> m_DefaultContainer;
    engine::Handle<engine::Transform> m_BridgeContainer;
    engine::Handle<engine::Transform> m_MultiplierContainer;
    engine::Handle<engine::Transform> m_VillageContainer;
    // Seam: the shaker widget comes with the presentation widgets; content may name its object.
    engine::Handle<engine::Transform> m_Shaker;
    engine::Vector3 m_Offset;
    bool m_FollowXPos = true;
    float m_XPositionDivider = 4.0f;
    engine::Vector2 m_MinMaxClampPos{-2.0f, 2.0f};
    float m_SmoothTimeXPos = 0.1f;
    float m_BridgeTargetDuration = 0.5f;
    float m_MultiplierTargetDuration = 0.5f;
    float m_VillageTargetDuration = 0.5f;
    float m_ResetDuration = 0.5f;
    engine::Vector3 m_JumpAnimationRotation;
    engine::AnimationCurve m_JumpAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void VisitFields(engine::FieldVisitor& v);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ManualUpdate();
    void ChangeTarget(TargetType type, bool instant);
    void MoveRotateCamera(float duration, bool instant);
    void JumpAnimation(float duration);
    void ObjectiveAction(float finalRotation, float rotationDuration);
    // The rig as it woke up: the body on the rig it started on, no tilt, at the runner. It lives
    // across levels, and a level can end on another rig (a fall in a bridge zone) or tilted.
    // Runs for every level the level manager builds, after the runner's own reset (the runner
    // comes first in the scene).
    void ResetForNewLevel();

    engine::Camera* _Camera() const { return m_Camera.Get(); }
    TargetType CurrentTargetType() const { return m_CurrentTargetType; }

private:
    void PlaceAtTarget();

    float m_CurrentMoveVelocityX = 0.0f;
    TargetType m_CurrentTargetType = TargetType::Default;
    engine::Quaternion m_StartLocalRotation;
    engine::Handle<engine::Transform> m_StartBodyParent;
    engine::Vector3 m_StartBodyLocalPosition;
    engine::Quaternion m_StartBodyLocalRotation;
    engine::Subscription m_LevelCreatedSubscription;
};

}  // namespace Run
