#include "engine/physics/Collider.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/geometry/Raycast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

Collider::~Collider() {
    if (m_physics) m_physics->Unregister(*this);
}

void Collider::SetIsTrigger(bool value) { m_IsTrigger = value; }

void Collider::ShapeChanged() {
    m_shapeDirty = true;
    if (m_physics) m_physics->ShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Contacts ask for the body at every call. A registered collider keeps the one it found
    // until a body comes, goes or moves in its world (the generation moves on) or its own object
    // moves in the hierarchy; a kept body marked for destruction or gone since is looked for again.
    const std::uint64_t generation = m_physics ? m_physics->bodyGeneration() : 0;
    if (generation != 0 && generation == m_bodySeen) {
        if (!m_body.Id()) return nullptr;
        Rigidbody* body = m_body.Get();
        if (body && !body->markedForDestruction()) return body;
    }
    Rigidbody* found = FindBody();
    if (generation != 0) {
        m_body = found;
        m_bodySeen = generation;
    }
    return found;
}

Rigidbody* Collider::FindBody() const {
    for (const GameObject* go = gameObject(); go; go = go->parentObject()) {
        Rigidbody* body = go->GetComponent<Rigidbody>();
        if (body && !body->markedForDestruction()) return body;
    }
    return nullptr;
}

geometry::WorldShape Collider::WorldShapeNow() const {
    const Transform* t = transform();
    return BuildShape({t->localToWorldMatrix(), t->rotation()});
}

Bounds Collider::bounds() const {
    const geometry::WorldShape shape = WorldShapeNow();
    if (const auto* empty = std::get_if<geometry::EmptyShape>(&shape)) return Bounds(empty->center, Vector3::zero);
    const geometry::Aabb box = geometry::Bounds(shape);
    Bounds b;
    b.SetMinMax(box.min, box.max);
    return b;
}

Vector3 Collider::ClosestPoint(Vector3 position) const { return geometry::ClosestPoint(WorldShapeNow(), position); }

Vector3 Collider::ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
    if (ray.direction() == Vector3::zero || !(maxDistance >= 0.0f)) return false;
    geometry::RayHitInfo hit;
    const bool backfaces = m_physics ? m_physics->queriesHitBackfaces : false;
    if (!geometry::Raycast(WorldShapeNow(), {ray.origin(), ray.direction()}, maxDistance, backfaces, hit)) return false;
    hitInfo.point = hit.point;
    hitInfo.normal = hit.normal;
    hitInfo.distance = hit.distance;
    hitInfo.triangleIndex = hit.triangleIndex;
    // A hit names the collider it struck for the caller to act on, as scene queries do.
    hitInfo.colliderHandle = const_cast<Collider*>(this);
    return true;
}

void Collider::OnEnable() {
    if (World* world = gameObject()->world()) PhysicsWorld::Of(*world).Register(*this);
}

void Collider::OnDisable() {
    if (m_physics) m_physics->Unregister(*this);
}

void Collider::OnTransformParentChanged() {
    m_bodyDirty = true;
    m_bodySeen = 0;
    if (m_physics) m_physics->ShapeChanged(*this);
}

void Collider::VisitFields(FieldVisitor& v) { v("m_IsTrigger", m_IsTrigger); }

}  // namespace engine
