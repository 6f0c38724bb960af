#pragma once
// A helicopter pad: the runner hops to the jump point, then flies to the flight target (at the
// end of the level, over the multiplier runway).
#include "Scripts/Run/Track/DetectionBehaviour.h"
#include "engine/scene/Transform.h"

namespace Run {

class HelicopterBehaviour : public DetectionBehaviour {
public:
    engine::Handle<engine::Transform> m_TargetJumpPosition;
    engine::Handle<engine::Transform> m_TargetHelicopterPosition;
    bool m_IsEndLevel = false;

    void VisitFields(engine::FieldVisitor& v) {
        DetectionBehaviour::VisitFields(v);
        v("m_TargetJumpPosition", m_TargetJumpPosition);
        v("m_TargetHelicopterPosition", m_TargetHelicopterPosition);
        v("m_IsEndLevel", m_IsEndLevel);
    }

    void CharacterDetection(CharacterModel& character) override;
};

}  // namespace Run
