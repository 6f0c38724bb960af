#pragma once
// A 2D body. Like the 3D body it groups colliders into one participant for contacts, and it
// also moves: each physics step a dynamic body's velocity gains (gravity * gravityScale + the
// forces added since the last step / mass) * dt and its object moves by velocity * dt in x and
// y; a kinematic body moves by its velocity only; a static one stays. There is no collision
// response: bodies pass through each other (contacts are reported, not resolved).
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class FieldVisitor;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

inline std::span<const EnumName> EnumNames(RigidbodyType2D) {
    static constexpr EnumName names[] = {{"Dynamic", RigidbodyType2D::Dynamic},
                                         {"Kinematic", RigidbodyType2D::Kinematic},
                                         {"Static", RigidbodyType2D::Static}};
    return names;
}

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D&) = default;

    RigidbodyType2D bodyType() const { return m_BodyType; }
    void SetBodyType(RigidbodyType2D value) { m_BodyType = value; }
    bool isKinematic() const { return m_BodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool value) { m_BodyType = value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    float mass() const { return m_Mass; }
    // Values <= 0 or not finite are refused with an error.
    void SetMass(float value);
    float gravityScale() const { return m_GravityScale; }
    void SetGravityScale(float value) { m_GravityScale = value; }

    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 value) { m_velocity = value; }
    float angularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(float value) { m_angularVelocity = value; }

    // Force: applied over the next step. Impulse: changes the velocity now by force / mass.
    // Static bodies ignore both; non-finite forces are refused with an error.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // The forces waiting for the next step.
    Vector2 totalForce() const { return m_force; }

    Vector2 position() const;
    void MovePosition(Vector2 position);

    // The world's step integrates through this.
    void Integrate(Vector2 gravity, float dt);

    void VisitFields(FieldVisitor& v);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    void BodiesChanged();

    RigidbodyType2D m_BodyType = RigidbodyType2D::Dynamic;
    float m_Mass = 1.0f;
    float m_GravityScale = 1.0f;
    Vector2 m_velocity;
    float m_angularVelocity = 0.0f;
    Vector2 m_force;
};

}  // namespace engine
