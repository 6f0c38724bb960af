#pragma once
// A raft at the near shore of a zone's water. When the runner reaches its trigger with the
// zone's bridge (here: the raft's own planks) past m_SuicidePercentMax, the runner jumps aboard
// and the raft carries it toward the far shore: as far, as fast and as deep as the zone's
// progress allows. The ride ends on the shore (or on the raft's built planks, mid-water, from
// which the zone's hop takes over) or, below the zone's m_PercentApproved, in the sinking death.
// At or below m_SuicidePercentMax the runner meets the water on foot. A raft carries the runner
// once.
//
// Every ride takes the full distance to the shore divided by the speed, so a short reach is
// covered slowly. A speed of 0 or less (content) would never arrive: such a ride ends at once,
// at its destination.
#include "Corvane/Widgets/Physics/PhysicsDetection3D.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run {

class CharacterModel;
class TreeManager;

class RaftBehaviour : public engine::Component {
public:
    struct Movement {
        engine::Vector3 destination;
        float speed = 0.0f;
    };

    engine::Handle<Corvane::PhysicsDetection3D> m_RaftTrigger;
    engine::Handle<TreeManager> m_TreeManager;
    engine::Handle<engine::Transform> m_CharacterPlace;
    engine::Handle<engine::Transform> m_TargetRaft;
    float m_MoveSpeedMax = 0.0f;
    float m_MoveSpeedMin = 0.0f;
    float m_SinkPositionYOffsetMax = 0.0f;
    float m_SinkPositionYOffsetMin = 0.0f;
    float m_SuicidePercentMax = 0.0f;
    engine::Handle<engine::Transform> m_OldCharacterParent;
    engine::Handle<CharacterModel> m_CharacterModel;

    void VisitFields(engine::FieldVisitor& v);

    void Awake() override;
    void OnDestroy() override;

    // After the boarding jump: the ride itself.
    void LaunchMove();
    Movement ComputeMovement() const;
    // Seconds of the ride: the full distance to the shore over the movement's speed (0 for a
    // speed of 0 or less).
    float RideDuration(const Movement& movement) const;

    // The relay's handler (public so that a contact can be replayed without physics).
    void OnRaftContact(engine::Collider& other);

    bool HasCarried() const { return m_Boarded; }

private:
    float Percent() const;

    engine::Subscription m_TriggerSubscription;
    bool m_Boarded = false;
};

}  // namespace Run
