#pragma once
// What a collision callback receives: the other side of a touching non-trigger pair.
//
// Seen from the receiving collider ("this"): collider / rigidbody / gameObject name the other
// side; every contact normal points from the other collider towards this one (the way this one
// would have to move to come free) and separation is the signed gap along it, negative while
// the shapes interpenetrate. relativeVelocity is the other body's velocity minus this side's
// (bodies without a velocity count as still). Nothing is resolved: impulse is always zero.
// Exit callbacks carry no contacts.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
    Handle<Collider> thisColliderHandle;
    Handle<Collider> otherColliderHandle;

    Collider* thisCollider() const;
    Collider* otherCollider() const;
};

class Collision {
public:
    Collision() = default;
    Collision(Collider* other, Vector3 relativeVelocity, std::vector<ContactPoint> contacts);

    Collider* collider() const;
    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    // The other body's transform when it has one, else the other collider's.
    Transform* transform() const;
    Vector3 relativeVelocity() const { return m_relativeVelocity; }
    Vector3 impulse() const { return Vector3::zero; }

    int contactCount() const { return static_cast<int>(m_contacts.size()); }
    const std::vector<ContactPoint>& contacts() const { return m_contacts; }
    // Out of range gives a default contact (with an error logged).
    ContactPoint GetContact(int index) const;
    // Copies the contacts into out (cleared first); returns their number.
    int GetContacts(std::vector<ContactPoint>& out) const;

private:
    Handle<Collider> m_collider;
    Vector3 m_relativeVelocity;
    std::vector<ContactPoint> m_contacts;
};

}  // namespace engine
