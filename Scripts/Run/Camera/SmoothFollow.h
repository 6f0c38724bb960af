#pragma once
// Follows a target at a bounded speed (every frame, or every physics step), on one axis or in
// full with a smoothed rotation.
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run {

class SmoothFollow : public engine::Component {
public:
    engine::Handle<engine::Transform> m_Target;
    float m_SmoothPosition = 0.125f;
    float m_SmoothRotation = 0.125f;
    engine::Vector3 m_Offset;
    bool m_OnlyY = false;
    bool m_OnlyX = false;
    bool m_UseFixedUpdate = false;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Target", m_Target);
        v("m_SmoothPosition", m_SmoothPosition);
        v("m_SmoothRotation", m_SmoothRotation);
        v("m_Offset", m_Offset);
        v("m_OnlyY", m_OnlyY);
        v("m_OnlyX", m_OnlyX);
        v("m_UseFixedUpdate", m_UseFixedUpdate);
    }

    void Update() override {
        if (!m_UseFixedUpdate) Follow();
    }
    void FixedUpdate() override {
        if (m_UseFixedUpdate) Follow();
    }

    void SetTarget(engine::Transform* target) { m_Target = target; }
    void ResetPosition();
    void Follow();
    void Move();
};

}  // namespace Run
