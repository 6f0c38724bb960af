/*
 * Passes six engine callbacks on to six events of the same kind, within the same call and with no
 * state kept in between. Subscribers attach to the public events instead of deriving from the
 * component.
 */
#pragma once
// The 2D twin of PhysicsDetection3D: the 2D trigger and collision calls of its own object as
// events, in subscription order.
#include "engine/core/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Component.h"

namespace Corvane {

class PhysicsDetection2D : public engine::Component {
public:
    // Trigger events carry the other collider, collision events the collision record. Both are
    // passed by reference, so handlers work on the caller's object, not on a copy.
    engine::Event<engine::Collider2D&> TriggerEnter;
    engine::Event<engine::Collider2D&> TriggerStay;
    engine::Event<engine::Collider2D&> TriggerExit;
    engine::Event<engine::Collision2D&> CollisionEnter;
    engine::Event<engine::Collision2D&> CollisionStay;
    engine::Event<engine::Collision2D&> CollisionExit;

    // A derived class that overrides one of these callbacks must invoke the event itself or call
    // this version, or subscribers hear nothing.
    void OnTriggerEnter2D(engine::Collider2D& other) override { TriggerEnter.Invoke(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { TriggerStay.Invoke(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { TriggerExit.Invoke(other); }
    void OnCollisionEnter2D(engine::Collision2D& collision) override { CollisionEnter.Invoke(collision); }
    void OnCollisionStay2D(engine::Collision2D& collision) override { CollisionStay.Invoke(collision); }
    void OnCollisionExit2D(engine::Collision2D& collision) override { CollisionExit.Invoke(collision); }
};

}  // namespace Corvane
