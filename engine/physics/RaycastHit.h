#pragma once
// What a ray cast reports about one hit.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    // -1 unless a mesh collider was hit.
    int triangleIndex = -1;
    Handle<Collider> colliderHandle;

    Collider* collider() const;
    // The hit collider's body (its own or an ancestor's), or nullptr.
    Rigidbody* rigidbody() const;
    // The body's transform when there is a body, else the collider's.
    Transform* transform() const;
};

}  // namespace engine
