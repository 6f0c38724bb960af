#pragma once
// What a 2D collision callback receives. Seen from the receiving collider: collider() is the
// other one, otherCollider() the receiver itself (the names the code above uses); the contact
// normal points from the other collider towards the receiver; relativeVelocity is the other
// body's velocity minus the receiver's. One contact per touching pair; exits carry none.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    Handle<Collider2D> colliderHandle;       // the other collider
    Handle<Collider2D> otherColliderHandle;  // the receiver

    Collider2D* collider() const;
    Collider2D* otherCollider() const;
};

class Collision2D {
public:
    Collision2D() = default;
    Collision2D(Collider2D* other, Collider2D* self, Vector2 relativeVelocity, std::vector<ContactPoint2D> contacts);

    Collider2D* collider() const;
    Collider2D* otherCollider() const;
    Rigidbody2D* rigidbody() const;
    Rigidbody2D* otherRigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
    Vector2 relativeVelocity() const { return m_relativeVelocity; }
    int contactCount() const { return static_cast<int>(m_contacts.size()); }
    const std::vector<ContactPoint2D>& contacts() const { return m_contacts; }
    // Out of range gives a default contact (with an error logged).
    ContactPoint2D GetContact(int index) const;

private:
    Handle<Collider2D> m_collider;
    Handle<Collider2D> m_otherCollider;
    Vector2 m_relativeVelocity;
    std::vector<ContactPoint2D> m_contacts;
};

}  // namespace engine
