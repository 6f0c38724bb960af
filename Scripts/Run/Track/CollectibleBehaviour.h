#pragma once
// A pickup: on its contact it plays its feedback (effect under the current level, sound at
// pitch 0.75, haptic, destroy animation) and is destroyed m_TimeToDestroy seconds later.
// Pickups derived from it (coins, keys) call this GlobalDetection and then add their effect.
#include "Corvane/Modules/Swoop/Swooper.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/Run/Track/DetectionBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Run {

class CollectibleBehaviour : public DetectionBehaviour {
public:
    static constexpr float kCollectPitch = 0.75f;

    engine::Handle<engine::Transform> m_FXRoot;
    engine::Handle<engine::GameObject> m_CollectFX;
    engine::Handle<Corvane::Swooper> m_DestroyAnimation;
    AudioEvents m_CollectSound = AudioEvents::CollectibleCollected;
    HapticType m_CollectVibration = HapticType::SoftImpact;
    float m_TimeToDestroy = 0.0f;

    void VisitFields(engine::FieldVisitor& v);

    void GlobalDetection() override;
    void DestroyObject();
};

}  // namespace Run
