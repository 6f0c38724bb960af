/*
 * Answers questions about the other side of a 3D contact from what was stored at construction: a
 * collider handle, a velocity and a contact list. Body, object and transform are looked up through
 * the handle at each call, so they follow later changes, and each gives nullptr once the handle
 * yields none.
 */
#include "engine/physics/Collision.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collision::Collision(Collider* other, Vector3 relativeVelocity, std::vector<ContactPoint> contacts)
    : m_collider(other), m_relativeVelocity(relativeVelocity), m_contacts(std::move(contacts)) {}

Collider* ContactPoint::thisCollider() const { return thisColliderHandle.Get(); }
Collider* ContactPoint::otherCollider() const { return otherColliderHandle.Get(); }
Collider* Collision::collider() const { return m_collider.Get(); }

Rigidbody* Collision::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}

GameObject* Collision::gameObject() const {
    Collider* c = collider();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    // The body is preferred here but not in gameObject(), so the two can name different objects
    // when the body sits elsewhere.
    if (Rigidbody* body = rigidbody()) return body->transform();
    Collider* c = collider();
    return c ? c->transform() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
    // With 2 contacts, 0 and 1 pass while -1 and 2 are refused; an empty list refuses every index.
    if (index < 0 || index >= contactCount()) {
        Log::Error("[Physics] Collision.GetContact: index " + std::to_string(index) + " out of range (" +
                   std::to_string(contactCount()) + " contacts)");
        return {};
    }
    return m_contacts[static_cast<std::size_t>(index)];
}

int Collision::GetContacts(std::vector<ContactPoint>& out) const {
    // Assignment replaces whatever out held, so a caller can reuse one vector.
    out = m_contacts;
    return contactCount();
}

}  // namespace engine
