/*
 * Reads and places a body through its object's transform and reports changes of its presence or
 * parent to the physics world. That report only marks the body keys stale; the proxies take new
 * ones at the next sync.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

void Rigidbody::SetMass(float value) {
    // Written as a negated comparison so that NaN, which fails it, is refused too; infinity is
    // caught by the second test. The old mass stays.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("[Physics] Rigidbody.mass must be a positive number, got " + std::to_string(value), this);
        return;
    }
    m_Mass = value;
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::MovePosition(Vector3 position) { transform()->SetPosition(position); }
void Rigidbody::MoveRotation(Quaternion rotation) { transform()->SetRotation(rotation); }

// Which colliders belong to which body changes with any of these; the colliders look again at
// the next step or query.
void Rigidbody::BodiesChanged() {
    // FindService does not make the physics: a world made later starts with its bodies marked
    // dirty anyway.
    if (World* world = gameObject()->world())
        if (PhysicsWorld* physics = world->FindService<PhysicsWorld>()) physics->BodiesChanged();
}

void Rigidbody::Awake() { BodiesChanged(); }
void Rigidbody::OnEnable() { BodiesChanged(); }
void Rigidbody::OnDisable() { BodiesChanged(); }
void Rigidbody::OnDestroy() { BodiesChanged(); }
void Rigidbody::OnTransformParentChanged() { BodiesChanged(); }

void Rigidbody::VisitFields(FieldVisitor& v) {
    v("m_Mass", m_Mass);
    v("m_UseGravity", m_UseGravity);
    v("m_IsKinematic", m_IsKinematic);
}

}  // namespace engine
