#pragma once
// Relays the trigger and collision calls of its own object as events, so that another object
// can react to a collider it does not own (the track triggers listen to a relay on their
// trigger collider). Each event carries the engine's argument: the other collider, or the
// collision record. Handlers run in subscription order; with none, a call does nothing.
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

namespace Corvane {

class PhysicsDetection3D : public engine::Component {
public:
    engine::Event<engine::Collider&> TriggerEnter;
    engine::Event<engine::Collider&> TriggerStay;
    engine::Event<engine::Collider&> TriggerExit;
    engine::Event<engine::Collision&> CollisionEnter;
    engine::Event<engine::Collision&> CollisionStay;
    engine::Event<engine::Collision&> CollisionExit;

    void OnTriggerEnter(engine::Collider& other) override { TriggerEnter.Invoke(other); }
    void OnTriggerStay(engine::Collider& other) override { TriggerStay.Invoke(other); }
    void OnTriggerExit(engine::Collider& other) override { TriggerExit.Invoke(other); }
    void OnCollisionEnter(engine::Collision& collision) override { CollisionEnter.Invoke(collision); }
    void OnCollisionStay(engine::Collision& collision) override { CollisionStay.Invoke(collision); }
    void OnCollisionExit(engine::Collision& collision) override { CollisionExit.Invoke(collision); }
};

}  // namespace Corvane
