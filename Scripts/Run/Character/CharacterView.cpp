/*
 * Drives the runner's animator, fades its upper-body layer and moves the tool holder between
 * poses. Awake records the local poses that ResetForNewLevel later writes back, so it has to run
 * before any animation has moved the parts. Jumps and flights combine an animator flag, a layer
 * fade and a holder move that share one duration. The layer fade runs under a single tween id, so
 * a new fade, a win, a loss or a reset can cancel the one still in progress.
 */
#include "Scripts/Run/Character/CharacterView.h"

#include "Scripts/Run/Character/CharacterModel.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Run {

// m_StartPoses is left out because Awake fills it at run time from the scene.
void CharacterView::VisitFields(engine::FieldVisitor& v) {
    v("m_CharacterModel", m_CharacterModel);
    v("m_Animator", m_Animator);
    v("m_JumpCuttingObjectPosition", m_JumpCuttingObjectPosition);
    v("m_JumpCuttingObjectRotation", m_JumpCuttingObjectRotation);
    v("m_StartJumpAnimationDuration", m_StartJumpAnimationDuration);
    v("m_StopJumpAnimationDuration", m_StopJumpAnimationDuration);
    v("m_HelicopterCuttingObjectPosition", m_HelicopterCuttingObjectPosition);
    v("m_HelicopterCuttingObjectRotation", m_HelicopterCuttingObjectRotation);
    v("m_HelicopterAnimationDuration", m_HelicopterAnimationDuration);
}

void CharacterView::Awake() {
    // What the animator, the jumps and the flights move: the body with its parts, and the tool
    // holder alone (the tool below it keeps its own layout).
    RecordPose(transform(), true);
    const CharacterModel* model = m_CharacterModel.Get();
    // A holder inside the body was already recorded by the recursion above; only one that hangs
    // elsewhere needs its own entry.
    if (engine::Transform* holder = model ? model->CuttingObject() : nullptr)
        if (!holder->IsChildOf(transform())) RecordPose(holder, false);
}

// Stores local values, parent before children, so each part can be put back without regard to
// where its parent stands at that moment.
void CharacterView::RecordPose(engine::Transform* t, bool withChildren) {
    m_StartPoses.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    if (withChildren)
        for (engine::Transform* child : t->children()) RecordPose(child, true);
}

void CharacterView::ResetForNewLevel() {
    // The layer fade has the animator as its target, so killing tweens by transform in the loop
    // would not reach it.
    engine::Tweens::Kill(SWOOP_JUMP_ID);
    for (const LocalPose& pose : m_StartPoses) {
        engine::Transform* t = pose.transform.Get();
        if (!t) continue;  // a part a skin change has replaced
        // Tweens go before the pose is written; a holder move still running would pull the part
        // away again on its next step.
        engine::Tweens::Kill(t);
        t->SetLocalPositionAndRotation(pose.position, pose.rotation);
        t->SetLocalScale(pose.scale);
    }
    // After the poses: the animator takes the current transforms as its bound pose.
    if (engine::Animator* a = m_Animator.Get()) a->Rebind();
}

// Gives the animator's game object, not a transform, and null when there is no animator.
engine::GameObject* CharacterView::m_StickmanTransform() const {
    const engine::Animator* animator = m_Animator.Get();
    return animator ? animator->gameObject() : nullptr;
}

void CharacterView::SetSpeedAnimation(float speed) {
    if (engine::Animator* a = m_Animator.Get()) a->SetFloat(ANIMATOR_SPEED_ID, speed);
}

void CharacterView::SetJumpAnimation(bool jump) {
    if (engine::Animator* a = m_Animator.Get()) a->SetBool(ANIMATOR_JUMP_ID, jump);
}

void CharacterView::SetTopLayerWeight(float weight) {
    engine::Animator* a = m_Animator.Get();
    if (!a) return;
    const int layer = a->GetLayerIndex(ANIMATOR_LAYER_TOPBODY_ID);
    // A negative index means the animator has no such layer, and the weight is left alone.
    if (layer >= 0) a->SetLayerWeight(layer, weight);
}

// Fades the upper-body layer to 1 or 0 from its present weight: a fade-out cut short at 0.4 turns
// back towards 1 from 0.4 without a jump. A duration of exactly 0 sets the weight at once, with no
// tween.
void CharacterView::ActiveTopLayer(bool active, float duration) {
    engine::Tweens::Kill(SWOOP_JUMP_ID);
    const float weight = active ? 1.0f : 0.0f;
    engine::Animator* a = m_Animator.Get();
    if (!a) return;
    const int layer = a->GetLayerIndex(ANIMATOR_LAYER_TOPBODY_ID);
    if (layer < 0) return;
    if (duration == 0.0f) {
        a->SetLayerWeight(layer, weight);
        return;
    }
    // The tween can outlive the animator, so the lambdas hold a handle and test it on each call
    // instead of keeping the raw pointer.
    engine::Handle<engine::Animator> animator = a;
    engine::Tweens::To([animator, layer] { return animator ? animator->GetLayerWeight(layer) : 0.0f; },
                       [animator, layer](float w) {
                           if (animator) animator->SetLayerWeight(layer, w);
                       },
                       weight, duration)
        .SetId(SWOOP_JUMP_ID)
        .SetTarget(a);
}

void CharacterView::PoseToolHolder(engine::Vector3 position, engine::Vector3 rotation, float duration) {
    const CharacterModel* model = m_CharacterModel.Get();
    engine::Transform* holder = model ? model->CuttingObject() : nullptr;
    if (!holder) return;
    engine::Tweens::LocalMove(holder, position, duration);
    engine::Tweens::LocalRotate(holder, rotation, duration);
}

// Take-off moves the holder to the jump pose while the upper-body layer fades out; landing fades
// the layer in and sends the holder to zero local position and rotation. Each direction has its
// own duration, 0.4 and 0.25 seconds by default.
void CharacterView::DoJumpAnimation(bool jump) {
    if (jump) {
        PoseToolHolder(m_JumpCuttingObjectPosition, m_JumpCuttingObjectRotation, m_StartJumpAnimationDuration);
        ActiveTopLayer(false, m_StartJumpAnimationDuration);
        SetJumpAnimation(true);
    } else {
        SetJumpAnimation(false);
        ActiveTopLayer(true, m_StopJumpAnimationDuration);
        PoseToolHolder(engine::Vector3::zero, engine::Vector3::zero, m_StopJumpAnimationDuration);
    }
}

void CharacterView::SetHelicopterAnimation(bool helicopter) {
    if (helicopter)
        PoseToolHolder(m_HelicopterCuttingObjectPosition, m_HelicopterCuttingObjectRotation,
                       m_HelicopterAnimationDuration);
    else
        PoseToolHolder(engine::Vector3::zero, engine::Vector3::zero, m_HelicopterAnimationDuration);
    if (engine::Animator* a = m_Animator.Get()) a->SetBool(ANIMATOR_HELICOPTER_ID, helicopter);
    // The layer runs opposite to the flag: in flight its weight goes to 0, afterwards back to 1.
    ActiveTopLayer(!helicopter, m_HelicopterAnimationDuration);
}

void CharacterView::SetWinAnimation() {
    // The fade is killed before the weight is set, or its next step would overwrite the 0.
    engine::Tweens::Kill(SWOOP_JUMP_ID);
    SetTopLayerWeight(0.0f);
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger(ANIMATOR_WIN_ID);
}

void CharacterView::SetLoseAnimation() {
    engine::Tweens::Kill(SWOOP_JUMP_ID);
    SetTopLayerWeight(0.0f);
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger(ANIMATOR_LOSE_ID);
}

void CharacterView::SetSinkAnimation() {
    SetTopLayerWeight(0.0f);
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger(ANIMATOR_SINK_ID);
}

}  // namespace Run
