#pragma once
// The base of the 3D colliders: a shape on an object, placed by the object's transform.
//
// - A collider takes part (in queries and contacts) while it is enabled on an active object.
//   Disabling it, deactivating its object or destroying it while it touches something drops
//   those pairs without an exit call; coming back while still overlapping enters again.
// - Queries see a collider until its object is actually destroyed at the end of the frame;
//   contacts stop as soon as it is marked for destruction.
// - The world shape follows the transform as it is at the moment of each query or step,
//   including lossy, negative and zero scale (see engine/physics/geometry/WorldShape.h).
// - attachedRigidbody is the body on the collider's own object or the nearest ancestor.
// - The collider's layer is its object's layer.
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/ProxyId.h"
#include "engine/physics/geometry/WorldShape.h"
#include "engine/scene/Component.h"

namespace engine {

class FieldVisitor;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool value);

    // The body on this object or the nearest ancestor, or nullptr.
    Rigidbody* attachedRigidbody() const;

    // World axis-aligned bounds of the shape now (zero size for an empty shape).
    Bounds bounds() const;
    // The point of this collider nearest to position: position itself when inside.
    Vector3 ClosestPoint(Vector3 position) const;
    Vector3 ClosestPointOnBounds(Vector3 position) const;
    // A ray against this collider only (its layer and trigger flag are not consulted).
    bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

    // The shape the collider would have with its object placed by frame.
    virtual geometry::WorldShape BuildShape(const geometry::ShapeFrame& frame) const = 0;
    // The shape now.
    geometry::WorldShape WorldShapeNow() const;

    // The serialized fields, for content.
    void VisitFields(FieldVisitor& v);

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), m_IsTrigger(other.m_IsTrigger) {}
    // A field of the shape changed.
    void ShapeChanged();

    bool m_IsTrigger = false;

private:
    friend class PhysicsWorld;

    // Registration with the world's physics while enabled on an active object.
    PhysicsWorld* m_physics = nullptr;
    detail::ProxyId m_proxy = detail::kNoProxy;
    std::uint32_t m_epoch = 0;  // moves on at each registration
    // What the proxy was last built from.
    Matrix4x4 m_builtMatrix;
    std::uint64_t m_builtStamp = 0;  // the transform's world stamp when m_builtMatrix was read
    bool m_shapeDirty = true;
    bool m_bodyDirty = true;
    // The body found last while registered, and the world's body generation then (0: none kept).
    mutable Handle<Rigidbody> m_body;
    mutable std::uint64_t m_bodySeen = 0;

    Rigidbody* FindBody() const;
};

}  // namespace engine
