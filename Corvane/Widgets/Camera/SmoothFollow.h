#pragma once
// Moves its object towards a target at a bounded speed, every frame while it has one:
// - m_OnlyX: only x follows (target x + offset x);
// - else m_OnlyY: only y follows (target y + offset y);
// - else the whole position follows (target + m_Offset) and the rotation blends towards the
//   target's by m_SmoothRotation of the remaining turn each frame.
// m_SmoothPosition is the top speed in world units per second.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane::Widgets {

class SmoothFollow : public engine::Component {
public:
    engine::Handle<engine::Transform> m_Target;
    float m_SmoothPosition = 0.125f;
    float m_SmoothRotation = 0.125f;
    engine::Vector3 m_Offset;
    bool m_OnlyY = false;
    bool m_OnlyX = false;

    float SmoothPosition() const { return m_SmoothPosition; }
    void SetSmoothPosition(float value) { m_SmoothPosition = value; }
    float SmoothRotation() const { return m_SmoothRotation; }
    void SetSmoothRotation(float value) { m_SmoothRotation = value; }

    void SetTarget(engine::Transform* target) { m_Target = target; }
    // To the world origin, with no rotation.
    void ResetPosition();

    void Update() override;
    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Corvane::Widgets
