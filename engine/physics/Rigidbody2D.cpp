/*
 * Moves a body in the x-y plane through its object's transform. AddForce changes the velocity at
 * once or gathers force, which Integrate turns into motion at each physics step. Enabling and
 * disabling put the body on and off the world's integration list.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

void Rigidbody2D::SetMass(float value) {
    // The negated comparison also refuses NaN.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("[Physics] Rigidbody2D.mass must be a positive number, got " + std::to_string(value), this);
        return;
    }
    m_Mass = value;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) {
        Log::Error("[Physics] Rigidbody2D.AddForce refused a force that is not finite", this);
        return;
    }
    if (m_BodyType == RigidbodyType2D::Static) return;
    // An impulse of 6 on a mass of 2 adds 3 to the velocity at once; a plain force waits for
    // Integrate, where dt scales it.
    if (mode == ForceMode2D::Impulse)
        m_velocity += force / m_Mass;
    else
        m_force += force;
}

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

void Rigidbody2D::MovePosition(Vector2 position) {
    const Vector3 p = transform()->position();
    // Keeps z, so 2D motion does not change depth.
    transform()->SetPosition(Vector3(position.x, position.y, p.z));
}

void Rigidbody2D::Integrate(Vector2 gravity, float dt) {
    const Vector2 force = m_force;
    // Cleared before the type is tested, so force gathered earlier cannot act after a later change
    // of type.
    m_force = Vector2::zero;
    if (m_BodyType == RigidbodyType2D::Static) return;
    // The move below uses the new velocity: from rest, gravity -9.81, scale 1 and dt 0.02 give
    // -0.1962 and a drop of 0.003924. Kinematic bodies keep their set velocity.
    if (m_BodyType == RigidbodyType2D::Dynamic) m_velocity += (gravity * m_GravityScale + force / m_Mass) * dt;
    if (m_velocity == Vector2::zero) return;
    MovePosition(position() + m_velocity * dt);
}

void Rigidbody2D::BodiesChanged() {
    if (World* world = gameObject()->world())
        if (PhysicsWorld2D* physics = world->FindService<PhysicsWorld2D>()) physics->BodiesChanged();
}

void Rigidbody2D::Awake() { BodiesChanged(); }

void Rigidbody2D::OnEnable() {
    // Of makes the physics if needed, since a body moves even without colliders.
    if (World* world = gameObject()->world()) PhysicsWorld2D::Of(*world).AddBody(*this);
    BodiesChanged();
}

void Rigidbody2D::OnDisable() {
    if (World* world = gameObject()->world())
        if (PhysicsWorld2D* physics = world->FindService<PhysicsWorld2D>()) physics->RemoveBody(*this);
    BodiesChanged();
}

void Rigidbody2D::OnDestroy() { BodiesChanged(); }
void Rigidbody2D::OnTransformParentChanged() { BodiesChanged(); }

void Rigidbody2D::VisitFields(FieldVisitor& v) {
    v("m_BodyType", m_BodyType);
    v("m_Mass", m_Mass);
    v("m_GravityScale", m_GravityScale);
}

}  // namespace engine
