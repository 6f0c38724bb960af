#pragma once
// Removes its object once the runner has passed it by at least m_LimitDistanceToDestroy.
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run {

class CheckLimitDistance : public engine::Component {
public:
    float m_LimitDistanceToDestroy = 0.0f;

    void VisitFields(engine::FieldVisitor& v) { v("m_LimitDistanceToDestroy", m_LimitDistanceToDestroy); }

    void LateUpdate() override;
};

}  // namespace Run
