/*
 * Moves the camera rig after its target on each ManualUpdate call, and separately tweens the
 * camera body onto a framing container. The two act on different transforms: following sets the
 * position of this object, while ChangeTarget moves m_MainCamera within its parent, so a framing
 * change can run while the rig keeps following. Tilts and turns rotate this object only. Awake
 * records the starting pose that ResetForNewLevel later restores.
 */
#include "Scripts/Run/Camera/CameraManager.h"

#include <algorithm>

#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"

namespace Run {

void CameraManager::VisitFields(engine::FieldVisitor& v) {
    v("m_Camera", m_Camera);
    v("m_Target", m_Target);
    v("m_MainCamera", m_MainCamera);
    v("m_DefaultContainer", m_DefaultContainer);
    v("m_BridgeContainer", m_BridgeContainer);
    v("m_MultiplierContainer", m_MultiplierContainer);
    v("m_VillageContainer", m_VillageContainer);
    v("m_Shaker", m_Shaker);
    v("m_Offset", m_Offset);
    v("m_FollowXPos", m_FollowXPos);
    v("m_XPositionDivider", m_XPositionDivider);
    v("m_MinMaxClampPos", m_MinMaxClampPos);
    v("m_SmoothTimeXPos", m_SmoothTimeXPos);
    v("m_BridgeTargetDuration", m_BridgeTargetDuration);
    v("m_MultiplierTargetDuration", m_MultiplierTargetDuration);
    v("m_VillageTargetDuration", m_VillageTargetDuration);
    v("m_ResetDuration", m_ResetDuration);
    v("m_JumpAnimationRotation", m_JumpAnimationRotation);
    v("m_JumpAnimationCurve", m_JumpAnimationCurve);
}

void CameraManager::Awake() {
    // A rig placed in a scene apart from the runner follows the runner of that scene.
    if (!m_Target)
        if (CharacterModel* character = CharacterModel::Instance()) m_Target = character->transform();
    PlaceAtTarget();
    m_CurrentTargetType = TargetType::Default;
    m_StartLocalRotation = transform()->localRotation();
    // Recorded before any ChangeTarget call can give the body another parent, since these values
    // are what a new level returns to.
    if (const engine::Transform* body = m_MainCamera.Get()) {
        m_StartBodyParent = body->parent();
        m_StartBodyLocalPosition = body->localPosition();
        m_StartBodyLocalRotation = body->localRotation();
    }
}

void CameraManager::Start() {
    if (LevelManager* levels = LevelManager::Instance())
        m_LevelCreatedSubscription = levels->OnLevelCreated.Subscribe([this] { ResetForNewLevel(); }, this);
}

void CameraManager::OnDestroy() { m_LevelCreatedSubscription = {}; }

// Snaps without the divider, clamp or smoothing of ManualUpdate. With no offset and the default
// settings, a target at x = 4 puts the rig at 4, and later updates ease it to 1.
void CameraManager::PlaceAtTarget() {
    if (const engine::Transform* target = m_Target.Get()) transform()->SetPosition(target->position() + m_Offset);
}

void CameraManager::ResetForNewLevel() {
    // Killed without completing: a rig change cut short does not report its end.
    engine::Tweens::Kill(transform());
    if (engine::Transform* body = m_MainCamera.Get()) {
        // A body tween left running would go on overwriting the local pose restored below.
        engine::Tweens::Kill(body);
        body->SetParent(m_StartBodyParent.Get(), false);
        body->SetLocalPositionAndRotation(m_StartBodyLocalPosition, m_StartBodyLocalRotation);
    }
    transform()->SetLocalRotation(m_StartLocalRotation);
    m_CurrentTargetType = TargetType::Default;
    // Speed left over from the last level would push the rig sideways after the snap.
    m_CurrentMoveVelocityX = 0.0f;
    PlaceAtTarget();
}

// Called by the runner's Update after its forward step, so the rig uses this frame's position and
// does not trail by a frame.
void CameraManager::ManualUpdate() {
    const engine::Transform* target = m_Target.Get();
    if (!target) return;
    const engine::Vector3 p = target->position();
    // The offset is added before dividing: a target at x = 6 with offset 0 and divider 4 gives
    // 1.5. A zero divider, or following switched off, gives the plain offset.
    float wanted = m_FollowXPos && m_XPositionDivider != 0.0f ? (p.x + m_Offset.x) / m_XPositionDivider : m_Offset.x;
    // std::clamp needs its low bound first, so min and max let the two limits be entered in either
    // order. A target at x = 12 gives 3, which is cut to 2 by the defaults.
    wanted = std::clamp(wanted, std::min(m_MinMaxClampPos.x, m_MinMaxClampPos.y),
                        std::max(m_MinMaxClampPos.x, m_MinMaxClampPos.y));
    // SmoothDamp keeps its speed in m_CurrentMoveVelocityX between calls, so nothing else should
    // write to it during a run.
    const float x = engine::Mathf::SmoothDamp(transform()->position().x, wanted, m_CurrentMoveVelocityX,
                                              m_SmoothTimeXPos, engine::Mathf::Infinity, engine::Time::deltaTime());
    transform()->SetPosition(engine::Vector3(x, p.y + m_Offset.y, p.z + m_Offset.z));
}

void CameraManager::ChangeTarget(TargetType type, bool instant) {
    m_CurrentTargetType = type;
    engine::Transform* rig = nullptr;
    float duration = 0.0f;
    switch (type) {
        case TargetType::Default:
            rig = m_DefaultContainer.Get();
            duration = m_ResetDuration;
            break;
        case TargetType::Bridge:
            rig = m_BridgeContainer.Get();
            duration = m_BridgeTargetDuration;
            break;
        case TargetType::Multiplier:
            rig = m_MultiplierContainer.Get();
            duration = m_MultiplierTargetDuration;
            break;
        case TargetType::Village:
            rig = m_VillageContainer.Get();
            duration = m_VillageTargetDuration;
            break;
        default: return;
    }
    // Keeping the world pose avoids a visible jump on the change of parent; the tween then closes
    // the remaining local distance.
    if (engine::Transform* body = m_MainCamera.Get()) body->SetParent(rig, true);
    MoveRotateCamera(duration, instant);
}

void CameraManager::MoveRotateCamera(float duration, bool instant) {
    engine::Transform* body = m_MainCamera.Get();
    if (!body) return;
    if (instant) duration = 0.0f;
    engine::Tweens::LocalMove(body, engine::Vector3::zero, duration);
    // Both tweens last equally long, so the end is reported from this one alone, to raise the
    // event once. The type is read when the tween ends, not when it starts.
    engine::Tweens::LocalRotate(body, engine::Vector3::zero, duration).OnComplete([this] {
        OnMoveFinished.Invoke(m_CurrentTargetType);
    });
}

void CameraManager::JumpAnimation(float duration) {
    engine::Tweens::LocalRotate(transform(), m_JumpAnimationRotation, duration).SetEase(m_JumpAnimationCurve);
}

// The angle is an absolute local turn about the vertical axis, not an addition: two calls with 90
// still end at 90. It also replaces any tilt from JumpAnimation.
void CameraManager::ObjectiveAction(float finalRotation, float rotationDuration) {
    engine::Tweens::LocalRotateQuaternion(
        transform(), engine::Quaternion::AngleAxis(finalRotation, engine::Vector3::up), rotationDuration)
        .SetEase(engine::Ease::Linear);
}

}  // namespace Run
