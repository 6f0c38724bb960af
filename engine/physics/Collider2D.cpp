/*
 * Ties a 2D shape to the physics world that tracks it. Enabling registers the collider with the
 * PhysicsWorld2D of its World; disabling or destruction unregisters it, and shape or parent
 * changes raise dirty flags and notify that world through m_physics, if set. Point and bounds
 * queries bypass this tracking: they rebuild the shape from the current transform at each call.
 */
#include "engine/physics/Collider2D.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

Collider2D::~Collider2D() {
    if (m_physics) m_physics->Unregister(*this);
}

void Collider2D::SetOffset(Vector2 value) {
    m_Offset = value;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // Set even when there is no world to notify, so an edit made while unregistered is still
    // recorded.
    m_shapeDirty = true;
    if (m_physics) m_physics->ShapeChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The climb starts at the collider's own object, so a body there wins over an ancestor's; one
    // marked for destruction is passed over.
    for (const GameObject* go = gameObject(); go; go = go->parentObject()) {
        Rigidbody2D* body = go->GetComponent<Rigidbody2D>();
        if (body && !body->markedForDestruction()) return body;
    }
    return nullptr;
}

geometry2d::Shape2D Collider2D::WorldShapeNow() const { return BuildShape(transform()->localToWorldMatrix()); }

bool Collider2D::OverlapPoint(Vector2 point) const { return geometry2d::Contains(WorldShapeNow(), point); }

Bounds Collider2D::bounds() const {
    const geometry2d::Shape2D shape = WorldShapeNow();
    // An empty shape has no extent to measure, so the result is a zero-size box at the object's
    // position, without m_Offset.
    if (std::holds_alternative<geometry2d::Empty2>(shape)) {
        const Vector3 p = transform()->position();
        return Bounds(p, Vector3::zero);
    }
    const geometry2d::Aabb2 box = geometry2d::Bounds(shape);
    const float z = transform()->position().z;
    Bounds b;
    b.SetMinMax(Vector3(box.min.x, box.min.y, z), Vector3(box.max.x, box.max.y, z));
    return b;
}

void Collider2D::OnEnable() {
    if (World* world = gameObject()->world()) PhysicsWorld2D::Of(*world).Register(*this);
}

void Collider2D::OnDisable() {
    if (m_physics) m_physics->Unregister(*this);
}

void Collider2D::OnTransformParentChanged() {
    m_bodyDirty = true;
    if (m_physics) m_physics->ShapeChanged(*this);
}

void Collider2D::VisitFields(FieldVisitor& v) {
    v("m_IsTrigger", m_IsTrigger);
    v("m_Offset", m_Offset);
}

}  // namespace engine
