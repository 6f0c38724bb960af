#pragma once
// The demo's follow camera. Before its first frame it takes its local rotation and position as
// the rest rotation and offset; after every update it damps its offset, seen in the target's
// frame, towards the rest offset (each axis with its own smoothing time, critically damped),
// stands at target + target rotation x that offset, and damps its rotation towards target
// rotation x rest rotation.
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Hollowmere::Demos {

class DEMO_CharacterFollower : public engine::Component {
public:
    engine::Handle<engine::Transform> m_Target;
    float m_MoveXSmoothing = 1.0f;
    float m_MoveYSmoothing = 1.0f;
    float m_MoveZSmoothing = 1.0f;
    float m_RotationSmoothing = 1.0f;

    void Start() override;
    void LateUpdate() override;

    engine::Quaternion InitialRotation() const { return m_InitialRotation; }
    engine::Vector3 InitialOffset() const { return m_InitialOffset; }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Target", m_Target);
        v("m_MoveXSmoothing", m_MoveXSmoothing);
        v("m_MoveYSmoothing", m_MoveYSmoothing);
        v("m_MoveZSmoothing", m_MoveZSmoothing);
        v("m_RotationSmoothing", m_RotationSmoothing);
    }

private:
    engine::Quaternion m_InitialRotation = engine::Quaternion::identity;
    engine::Vector3 m_InitialOffset;
    engine::Vector3 m_CurrentVelocity;  // not read
    engine::Quaternion m_CurrentAngularVelocity{0, 0, 0, 0};
    float m_CurrentXMoveVelocity = 0.0f;
    float m_CurrentYMoveVelocity = 0.0f;
    float m_CurrentZMoveVelocity = 0.0f;
};

}  // namespace Hollowmere::Demos
