#pragma once
// On a 2D trigger: every physics step, each 2D body whose collider stays inside gets the force
// (cos a, sin a) x m_Strength, a = m_Angle in degrees counter-clockwise from +x. Colliders
// without a body are left alone.
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class WindZone2D : public engine::Component {
public:
    float m_Angle = 0.0f;
    float m_Strength = 0.0f;

    engine::Vector2 Force() const;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Corvane
