#pragma once
// The end-of-level gate: when the runner crosses it, the flight's landing point moves over the
// runway tile that the finish-line blade value earned (the level manager's runway index), 40 %
// into that tile, or a unit short of it on the next chest's tile.
#include "Scripts/Run/Track/DetectionBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Run {

class EndLevelHelicopterBehaviour : public DetectionBehaviour {
public:
    engine::Handle<engine::Transform> m_HelicopterTarget;
    float m_TargetPositionZOffsetPercentage = 40.0f;
    float m_ChestPositionZOffset = -1.0f;

    void VisitFields(engine::FieldVisitor& v) {
        DetectionBehaviour::VisitFields(v);
        v("m_HelicopterTarget", m_HelicopterTarget);
        v("m_TargetPositionZOffsetPercentage", m_TargetPositionZOffsetPercentage);
        v("m_ChestPositionZOffset", m_ChestPositionZOffset);
    }

    void CharacterDetection(CharacterModel& character) override;
    engine::Vector3 GetTargetMultiplierPosition(float percentage) const;
    // Both the runway index and the percentage given (for tests and the end collectibles).
    engine::Vector3 GetTargetMultiplierPosition(float index, float percentage) const;
    void SetHelicopterTargetPosition();
};

}  // namespace Run
