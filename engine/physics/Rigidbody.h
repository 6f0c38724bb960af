#pragma once
// A body: it marks its object's colliders (and those of its descendants without a body of their
// own) as one moving participant. There are no dynamics: nothing integrates forces or gravity;
// bodies move with their transforms. Colliders of one body never touch each other, and a pair
// produces contacts only when at least one side has a body.
//
// velocity is whatever was last set (zero until then, kinematic or not); collisions read it for
// relativeVelocity. MovePosition and MoveRotation place the object at once.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class FieldVisitor;

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;

    bool isKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool value) { m_IsKinematic = value; }
    bool useGravity() const { return m_UseGravity; }
    void SetUseGravity(bool value) { m_UseGravity = value; }
    float mass() const { return m_Mass; }
    // Values <= 0 or not finite are refused with an error.
    void SetMass(float value);

    Vector3 velocity() const { return m_velocity; }
    void SetVelocity(Vector3 value) { m_velocity = value; }
    Vector3 angularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(Vector3 value) { m_angularVelocity = value; }

    Vector3 position() const;
    Quaternion rotation() const;
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void VisitFields(FieldVisitor& v);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    void BodiesChanged();

    float m_Mass = 1.0f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    Vector3 m_velocity;
    Vector3 m_angularVelocity;
};

}  // namespace engine
