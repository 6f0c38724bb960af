#pragma once
// The base of the 2D colliders (the xy plane; z is ignored): a shape on an object placed by its
// transform, with the same participation rules as the 3D colliders (see Collider.h): enabled on
// an active object; disabling, deactivating or destroying drops its pairs without an exit call.
// attachedRigidbody is the 2D body on the object or the nearest ancestor.
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/physics/detail/ProxyId.h"
#include "engine/physics/geometry2d/Shapes2D.h"
#include "engine/scene/Component.h"

namespace engine {

class FieldVisitor;
class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool value) { m_IsTrigger = value; }
    Vector2 offset() const { return m_Offset; }
    void SetOffset(Vector2 value);

    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies in the shape now.
    bool OverlapPoint(Vector2 point) const;
    Bounds bounds() const;

    virtual geometry2d::Shape2D BuildShape(const Matrix4x4& localToWorld) const = 0;
    geometry2d::Shape2D WorldShapeNow() const;

    // The serialized fields, for content.
    void VisitFields(FieldVisitor& v);

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other) : Component(other), m_IsTrigger(other.m_IsTrigger), m_Offset(other.m_Offset) {}
    // A field of the shape changed.
    void ShapeChanged();

    bool m_IsTrigger = false;
    Vector2 m_Offset;

private:
    friend class PhysicsWorld2D;

    PhysicsWorld2D* m_physics = nullptr;
    detail::ProxyId m_proxy = detail::kNoProxy;
    std::uint32_t m_epoch = 0;  // moves on at each registration
    Matrix4x4 m_builtMatrix;
    std::uint64_t m_builtStamp = 0;  // the transform's world stamp when m_builtMatrix was read
    bool m_shapeDirty = true;
    bool m_bodyDirty = true;
};

}  // namespace engine
