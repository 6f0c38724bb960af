/*
 * Owns the render texture that a dedicated camera draws into, and glides that camera between two
 * framings, one per skin kind. Awake must run first, since it makes the texture, hands it to the
 * camera and leaves the scene hidden. After that, showing and moving are independent: one toggles
 * the container and camera, the other tweens the camera's transform and size. The container and
 * camera are looked up on use and skipped when absent.
 */
#include "Scripts/Game/Shop/SkinRecorderManager.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

void SkinRecorderManager::VisitFields(engine::FieldVisitor& v) {
    v("m_Container", m_Container);
    v("m_ShopCharacterSkin", m_ShopCharacterSkin);
    v("m_ShopCuttingObjectSkin", m_ShopCuttingObjectSkin);
    v("m_Camera", m_Camera);
    v("m_CharacterTransition", m_CharacterTransition);
    v("m_CuttingObjectTransition", m_CuttingObjectTransition);
    v("m_TextureSize", m_TextureSize);
}

void SkinRecorderManager::Awake() {
    const int side = std::clamp(m_TextureSize, 1, 4096);
    m_Target = std::make_unique<engine::RenderTexture>(side, side, 24, engine::RenderTextureFormat::ARGB32);
    if (engine::Camera* camera = m_Camera.Get()) camera->SetTargetTexture(m_Target.get());
    SetShown(false);
}

// The texture is freed with this component, so the camera is detached here and keeps no pointer to
// it.
void SkinRecorderManager::OnDestroy() {
    StopTransition();
    if (engine::Camera* camera = m_Camera.Get()) camera->SetTargetTexture(nullptr);
}

void SkinRecorderManager::Show() { SetShown(true); }

void SkinRecorderManager::Hide() { SetShown(false); }

void SkinRecorderManager::SetShown(bool shown) {
    if (engine::GameObject* container = m_Container.Get()) container->SetActive(shown);
    if (engine::Camera* camera = m_Camera.Get()) camera->SetEnabled(shown);
}

// Any running glide is killed first, even if the kind then has no framing, so two sets of tweens
// never pull on the camera together.
void SkinRecorderManager::StartTransition(SkinType skinType, bool instant) {
    StopTransition();
    const CameraTransition* transition = skinType == SkinType::Character       ? &m_CharacterTransition
                                         : skinType == SkinType::CuttingObject ? &m_CuttingObjectTransition
                                                                               : nullptr;
    engine::Camera* camera = m_Camera.Get();
    if (!transition || !camera) return;
    const engine::Transform* target = transition->Transform.Get();
    engine::Transform* mover = camera->transform();
    const float duration = instant ? 0.0f : transition->Duration;
    // A zero or negative duration jumps as well. Without a target transform only the size changes.
    if (duration <= 0.0f) {
        if (target) mover->SetPositionAndRotation(target->position(), target->rotation());
        camera->SetOrthographicSize(transition->OrthographicSize);
        return;
    }
    if (target) {
        engine::Tweens::Move(mover, target->position(), duration).SetEase(transition->Curve);
        engine::Tweens::RotateQuaternion(mover, target->rotation(), duration).SetEase(transition->Curve);
    }
    // This tween is built from lambdas, so SetTarget ties it to the camera; StopTransition could
    // not find it by Kill(camera) otherwise.
    engine::Tweens::To([camera] { return camera->orthographicSize(); },
                       [camera](float size) { camera->SetOrthographicSize(size); }, transition->OrthographicSize,
                       duration)
        .SetEase(transition->Curve)
        .SetTarget(camera);
}

void SkinRecorderManager::StopTransition() {
    engine::Camera* camera = m_Camera.Get();
    if (!camera) return;
    engine::Tweens::Kill(camera);
    engine::Tweens::Kill(camera->transform());
}
