#pragma once
// The finish line: confetti and its sound, the end-of-level interface, the blade value recorded
// for the runway, and the level manager's finish-line flag and event, in that order.
#include "Scripts/Run/Track/DetectionBehaviour.h"
#include "engine/scene/GameObject.h"

namespace Run {

class FinishLineBehaviour : public DetectionBehaviour {
public:
    engine::Handle<engine::GameObject> FX_Confettis;

    void VisitFields(engine::FieldVisitor& v) {
        DetectionBehaviour::VisitFields(v);
        v("FX_Confettis", FX_Confettis);
    }

    void CharacterDetection(CharacterModel& character) override;
    void AnimationWin();
};

}  // namespace Run
