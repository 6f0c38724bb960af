/*
 * Carries a picked-up key from the track to the saved count. The pickup event leads to SpawnUIKey,
 * the sprite's arrival to AddKey, and the change of the count to UpdateText, so the label is never
 * written by AddKey itself. m_KeysInFlight joins the two halves: a spawn raises it, a landing
 * lowers it, and OnDisable settles what is left.
 */
#include "Scripts/Game/Interface/KeyManager.h"

#include <vector>

#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "Scripts/Keys/Keys.h"
#include "Scripts/Run/Camera/CameraManager.h"
#include "Scripts/Run/Seams/SavedRecord.h"
#include "Scripts/Run/Track/KeyBehaviour.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

std::string KeyManager::CountText(int keyCount) {
    return std::to_string(keyCount) + "/" + std::to_string(Keys::kMaximumKeys);
}

void KeyManager::Start() {
    UpdateText(Keys::Count());
    m_KeysChanged = Keys::onChanged.Subscribe([this](int count) { UpdateText(count); }, this);
    if (Corvane::SpriteBurstSpawner* burst = m_SpriteBurstSpawner.Get())
        m_KeyArrived = burst->OnSpriteReachedDestination.Subscribe([this](double value) { AddKey(value); }, this);
    m_KeyPicked = Run::KeyBehaviour::OnKeyRecolted.Subscribe([this](engine::Vector3 at) { SpawnUIKey(at); }, this);
}

void KeyManager::SpawnUIKey(engine::Vector3 worldPosition) {
    Corvane::SpriteBurstSpawner* burst = m_SpriteBurstSpawner.Get();
    if (!burst) {
        // Nothing can fly: the key still counts.
        AddKey(1.0);
        return;
    }
    engine::Vector3 screen = worldPosition;
    const Run::CameraManager* cameras = Run::CameraManager::Instance();
    // The main camera is asked only when there is no camera manager. With no camera at all, the
    // world x and y are used unchanged.
    if (const engine::Camera* camera = cameras ? cameras->_Camera() : engine::Camera::main())
        screen = camera->WorldToScreenPoint(worldPosition);
    ++m_KeysInFlight;
    burst->Spawn(1, 1.0, engine::Vector3(screen.x, screen.y, 0.0f));
}

void KeyManager::OnDisable() {
    if (m_KeysInFlight == 0) return;
    // Hidden, the burst's flights have stopped where they were: their sprites go back to the pool.
    if (Corvane::SpriteBurstSpawner* burst = m_SpriteBurstSpawner.Get()) {
        if (Corvane::ObjectPool* pool = burst->pool()) {
            // Gathered first, so the child list is not being walked while the pool takes sprites
            // back.
            std::vector<engine::GameObject*> flying;
            for (engine::Transform* child : burst->transform()->children())
                if (child->gameObject()->activeSelf()) flying.push_back(child->gameObject());
            for (engine::GameObject* sprite : flying) pool->PoolReturn(sprite);
        }
    }
    while (m_KeysInFlight > 0) AddKey(1.0);
}

void KeyManager::AddKey(double) {
    // The check keeps the count from going below zero when no flight preceded the call, as when
    // SpawnUIKey finds no burst.
    if (m_KeysInFlight > 0) --m_KeysInFlight;
    Keys::AddKey(1);
    engine::Transform* counter = transform();
    // Keys may land together, as in OnDisable's loop; ending the running punch first keeps two
    // from acting on the scale at once.
    engine::Tweens::Kill(counter, true);
    engine::Tweens::PunchScale(counter, engine::Vector3(kPunchStrength, kPunchStrength, kPunchStrength), kPunchDuration,
                               10, 1.0f);
    if (Data* data = Run::SavedRecord()) data->keyRecovered = true;
}

void KeyManager::UpdateText(int keyCount) {
    if (engine::Text* text = m_KeysCount.Get()) text->SetText(CountText(keyCount));
}
