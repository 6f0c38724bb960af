#pragma once
// Turns the blade count and the flight state into the tool head's spin: 180 degrees per second,
// 22.5 less per extra blade, 0.8 times that in flight (the rotator's floor then applies).
#include "Scripts/Run/Blades/MultiBladeManager.h"
#include "Scripts/Run/Blades/Rotator.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Run {

class CuttingObjectSizeBehaviour : public engine::Component {
public:
    float m_DefaultSpeed = 180.0f;
    float m_IncreaseSpeedBySize = -22.5f;
    float m_HelicopterSpeedMultiplier = 0.8f;
    engine::Handle<MultiBladeManager> m_CuttingObjectBehaviour;
    engine::Handle<Rotator> m_Rotator;
    int m_SizeLevel = 1;
    bool m_IsInHelicopter = false;

    void VisitFields(engine::FieldVisitor& v);

    void Start() override;
    void OnDestroy() override;

    void UpdateSpeed(bool instant);
    float Speed() const;

private:
    engine::Subscription m_CountSubscription;
    engine::Subscription m_HelicopterSubscription;
    engine::Subscription m_LevelCreatedSubscription;
};

}  // namespace Run
