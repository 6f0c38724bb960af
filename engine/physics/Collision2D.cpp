/*
 * Gives a 2D collision callback access to both sides of the pair. Two collider handles are stored,
 * and bodies, object and transform are derived from them at each call, with nullptr passed along
 * when a handle yields no collider. Velocity and contacts are fixed at construction.
 */
#include "engine/physics/Collision2D.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The receiver, self, lands in m_otherCollider, while the parameter named other becomes
// m_collider; swapping the arguments would reverse every accessor.
Collision2D::Collision2D(Collider2D* other, Collider2D* self, Vector2 relativeVelocity,
                         std::vector<ContactPoint2D> contacts)
    : m_collider(other), m_otherCollider(self), m_relativeVelocity(relativeVelocity), m_contacts(std::move(contacts)) {}

Collider2D* ContactPoint2D::collider() const { return colliderHandle.Get(); }
Collider2D* ContactPoint2D::otherCollider() const { return otherColliderHandle.Get(); }
Collider2D* Collision2D::collider() const { return m_collider.Get(); }
Collider2D* Collision2D::otherCollider() const { return m_otherCollider.Get(); }

Rigidbody2D* Collision2D::rigidbody() const {
    Collider2D* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}

Rigidbody2D* Collision2D::otherRigidbody() const {
    Collider2D* c = otherCollider();
    return c ? c->attachedRigidbody() : nullptr;
}

GameObject* Collision2D::gameObject() const {
    Collider2D* c = collider();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    // A body found on an ancestor gives that ancestor's transform, whereas gameObject() stays with
    // the collider's own object.
    if (Rigidbody2D* body = rigidbody()) return body->transform();
    Collider2D* c = collider();
    return c ? c->transform() : nullptr;
}

ContactPoint2D Collision2D::GetContact(int index) const {
    // For a single contact only index 0 passes; 1 or -1 logs an error.
    if (index < 0 || index >= contactCount()) {
        Log::Error("[Physics] Collision2D.GetContact: index " + std::to_string(index) + " out of range (" +
                   std::to_string(contactCount()) + " contacts)");
        return {};
    }
    return m_contacts[static_cast<std::size_t>(index)];
}

}  // namespace engine
