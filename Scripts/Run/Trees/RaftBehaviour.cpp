/*
 * Carries the runner over water by a distance that depends on the zone's bridge progress. A
 * contact passes the checks in OnRaftContact and starts the boarding jump, whose callback runs
 * LaunchMove; that parents the runner to the raft, tweens the raft, and hands the runner back when
 * the tween completes. Progress is read from the zone anew at each of these stages, so logs placed
 * in between still count.
 */
#include "Scripts/Run/Trees/RaftBehaviour.h"

#include "Corvane/Modules/Core/NumberExtensions.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Trees/TreeManager.h"
#include "engine/tween/Tweens.h"

namespace Run {

using Corvane::NumberExtensions;
using engine::Vector3;

// m_Boarded is not visited, so whether the raft has carried someone is not part of its content.
void RaftBehaviour::VisitFields(engine::FieldVisitor& v) {
    v("m_RaftTrigger", m_RaftTrigger);
    v("m_TreeManager", m_TreeManager);
    v("m_CharacterPlace", m_CharacterPlace);
    v("m_TargetRaft", m_TargetRaft);
    v("m_MoveSpeedMax", m_MoveSpeedMax);
    v("m_MoveSpeedMin", m_MoveSpeedMin);
    v("m_SinkPositionYOffsetMax", m_SinkPositionYOffsetMax);
    v("m_SinkPositionYOffsetMin", m_SinkPositionYOffsetMin);
    v("m_SuicidePercentMax", m_SuicidePercentMax);
    v("m_OldCharacterParent", m_OldCharacterParent);
    v("m_CharacterModel", m_CharacterModel);
}

// The handler captures a bare this, so the subscription must not outlive the raft; OnDestroy lets
// go of it.
void RaftBehaviour::Awake() {
    if (Corvane::PhysicsDetection3D* relay = m_RaftTrigger.Get())
        m_TriggerSubscription = relay->TriggerEnter.Subscribe([this](engine::Collider& c) { OnRaftContact(c); }, this);
}

void RaftBehaviour::OnDestroy() { m_TriggerSubscription = {}; }

// Without a zone the progress is 0, which refuses boarding for any m_SuicidePercentMax of 0 or
// more.
float RaftBehaviour::Percent() const {
    const TreeManager* zone = m_TreeManager.Get();
    return zone ? zone->ConstructionPercentValue() : 0.0f;
}

void RaftBehaviour::OnRaftContact(engine::Collider& other) {
    CharacterModel* character = other.GetComponent<CharacterModel>();
    if (!character || character->IsDying() || m_Boarded) return;
    // Returns before m_Boarded is set, so a refused contact does not use up the raft. With a limit
    // of 20, progress of 20 is refused and 21 boards.
    if (Percent() <= m_SuicidePercentMax) return;
    const engine::Transform* place = m_CharacterPlace.Get();
    // Set before the jump starts, so that further contacts during the jump are ignored.
    m_Boarded = true;
    m_CharacterModel = character;
    character->StartRaft(place ? place->position() : transform()->position(),
                         [self = engine::Handle<RaftBehaviour>(this)] {
                             if (RaftBehaviour* raft = self.Get()) raft->LaunchMove();
                         });
}

void RaftBehaviour::LaunchMove() {
    CharacterModel* character = m_CharacterModel.Get();
    if (!character) return;
    engine::Transform* runner = character->transform();
    // Must be read before SetParent, or the raft itself would be remembered as the old parent.
    m_OldCharacterParent = runner->parent();
    runner->SetParent(transform(), true);
    const Movement movement = ComputeMovement();
    engine::Tweens::Move(transform(), movement.destination, RideDuration(movement))
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Handle<RaftBehaviour>(this)] {
            RaftBehaviour* raft = self.Get();
            if (!raft) return;
            CharacterModel* rider = raft->m_CharacterModel.Get();
            if (!rider) return;
            rider->transform()->SetParent(raft->m_OldCharacterParent.Get(), true);
            const TreeManager* zone = raft->m_TreeManager.Get();
            // At exactly m_PercentApproved the flag is false, in line with TreeManager::CanJump.
            rider->StopRaft(raft->Percent() < (zone ? zone->m_PercentApproved : 0.0f));
        });
}

// With the raft at z 0, the shore 40 units ahead on z, progress 50, speeds 10 (max) and 4 (min)
// and sink offsets -2 (max) and 0 (min), the reach is 20, the speed 7 and the sink -1. Progress of
// 100 or more goes exactly to the shore, with no sink offset.
RaftBehaviour::Movement RaftBehaviour::ComputeMovement() const {
    const engine::Transform* shore = m_TargetRaft.Get();
    const Vector3 here = transform()->position();
    const Vector3 target = shore ? shore->position() : here;
    const float p = Percent();
    if (p >= 100.0f) return {target, m_MoveSpeedMin};
    const float distance = Vector3::Distance(here, target);
    const float reach = NumberExtensions::Remap(p, 0.0f, 100.0f, 0.0f, distance);
    const float speed = NumberExtensions::Remap(p, 0.0f, 100.0f, m_MoveSpeedMax, m_MoveSpeedMin);
    const float sink = NumberExtensions::Remap(p, 0.0f, 100.0f, m_SinkPositionYOffsetMax, m_SinkPositionYOffsetMin);
    return {Vector3(target.x, target.y + sink, here.z + reach), speed};
}

float RaftBehaviour::RideDuration(const Movement& movement) const {
    // Written as a negated comparison so that a NaN speed also ends here instead of reaching the
    // division.
    if (!(movement.speed > 0.0f)) return 0.0f;
    const engine::Transform* shore = m_TargetRaft.Get();
    const Vector3 here = transform()->position();
    return Vector3::Distance(here, shore ? shore->position() : here) / movement.speed;
}

}  // namespace Run
