/*
 * Looks up the hit's collider through its handle at each call, so the body and transform are those
 * of the moment, or null once it is gone.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider* RaycastHit::collider() const { return colliderHandle.Get(); }

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody()) return body->transform();
    Collider* c = collider();
    return c ? c->transform() : nullptr;
}

}  // namespace engine
