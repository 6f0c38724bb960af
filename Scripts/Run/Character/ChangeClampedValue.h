#pragma once
// A track trigger that narrows the runner's sideways range (or gives the full range back) when
// the runner enters it.
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Run {

class ChangeClampedValue : public engine::Component {
public:
    bool m_ResetClampValue = false;
    engine::Vector2 m_NewClampedPosition;
    float m_ClampedDuration = 0.5f;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_ResetClampValue", m_ResetClampValue);
        v("m_NewClampedPosition", m_NewClampedPosition);
        v("m_ClampedDuration", m_ClampedDuration);
    }

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Run
