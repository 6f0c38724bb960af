#pragma once
// A tree zone in front of a gap: its trees, the bridge slots their logs settle in, the bridge's
// progress, and the three triggers that frame the zone (entry hands the runner this zone and
// turns the camera onto the bridge rig; exit takes both back; the middle one only marks the
// construction area in content).
//
// Progress only grows: every placed log fills the next slot in child order and makes that slot's
// plank walkable. A zone with fewer slots than its trees bring logs leaves the extra logs where
// they are (logged once), so bad content never indexes past the slots.
#include <vector>

#include "Corvane/Widgets/Physics/PhysicsDetection3D.h"
#include "Scripts/Run/Trees/TreeBehaviour.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace Run {

class TreeManager : public engine::Component {
public:
    engine::Handle<engine::Transform> m_TreeContainer;
    engine::Handle<engine::Transform> m_TreeSplitTargetContainer;
    engine::Handle<engine::Transform> m_TargetJump;
    engine::Handle<Corvane::PhysicsDetection3D> m_StartTrigger;
    engine::Handle<Corvane::PhysicsDetection3D> m_ConstructionTrigger;
    engine::Handle<Corvane::PhysicsDetection3D> m_EndTrigger;
    float m_FinalMoveDuration = 0.0f;
    float m_FinalSuicidePower = 0.0f;
    float m_PercentApproved = 0.0f;
    float m_FinalMoveDelay = 0.0f;
    float m_PlaySoundDelayOffset = 0.0f;
    int m_CurrentIndex = 0;
    float m_ConstructionPercentValue = 0.0f;
    std::vector<engine::Handle<TreeBehaviour>> m_TreeBehaviours;
    std::vector<engine::Handle<engine::Transform>> m_TreeSplitTargets;

    void VisitFields(engine::FieldVisitor& v);

    void Awake() override;
    void OnDestroy() override;

    // Sends a log into the next free slot.
    void ConstructObject(engine::Transform* log);
    void LaunchConstruction(const std::vector<engine::Handle<engine::Transform>>& treeSplits);
    void PlaySound(float delay);

    float ConstructionPercentValue() const { return m_ConstructionPercentValue; }
    bool CanJump() const { return m_ConstructionPercentValue >= m_PercentApproved; }
    engine::Vector3 TargetPosition() const;

    // The relays' handlers (public so that a contact can be replayed without physics).
    void OnStartContact(engine::Collider& other);
    void OnEndContact(engine::Collider& other);

private:
    engine::Routine CO_PlaySound(float delay);

    engine::Subscription m_StartSubscription;
    engine::Subscription m_EndSubscription;
    bool m_ReportedFullBridge = false;
};

}  // namespace Run
