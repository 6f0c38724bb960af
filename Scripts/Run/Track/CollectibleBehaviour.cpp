/*
 * An accepted contact starts the feedback at once and leaves the removal to a delayed callback.
 * Each piece of feedback is optional on its own, so a missing effect, haptic manager or animation
 * does not hold back the others or the removal.
 */
#include "Scripts/Run/Track/CollectibleBehaviour.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "engine/scene/SceneObjects.h"

namespace Run {

void CollectibleBehaviour::VisitFields(engine::FieldVisitor& v) {
    DetectionBehaviour::VisitFields(v);
    v("m_FXRoot", m_FXRoot);
    v("m_CollectFX", m_CollectFX);
    v("m_DestroyAnimation", m_DestroyAnimation);
    v("m_CollectSound", m_CollectSound);
    v("m_CollectVibration", m_CollectVibration);
    v("m_TimeToDestroy", m_TimeToDestroy);
}

void CollectibleBehaviour::GlobalDetection() {
    if (const engine::GameObject* fx = m_CollectFX.Get()) {
        const LevelManager* levels = LevelManager::Instance();
        LevelInfo* info = levels ? levels->CurrentLevelInfo() : nullptr;
        // Without a level manager or a current level the effect is still created, with a null
        // parent.
        engine::Transform* parent = info ? info->transform() : nullptr;
        // The root gives both position and rotation; without it the effect appears at the pickup
        // itself, unrotated.
        if (const engine::Transform* root = m_FXRoot.Get())
            engine::Instantiate(fx, root->position(), root->rotation(), parent);
        else
            engine::Instantiate(fx, transform()->position(), engine::Quaternion::identity, parent);
    }
    Corvane::AudioManager::Play(m_CollectSound, false, kCollectPitch);
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(m_CollectVibration);
    if (Corvane::Swooper* animation = m_DestroyAnimation.Get()) animation->Play();
    // The object exists until the callback runs, so with m_CollideOnce off a further contact in
    // that time repeats the feedback.
    InvokeCallback(
        "DestroyObject", [this] { DestroyObject(); }, m_TimeToDestroy);
}

void CollectibleBehaviour::DestroyObject() { engine::Destroy(gameObject()); }

}  // namespace Run
