#pragma once
// A bumper launches the runner to its end point. A landing bumper only catches the landings of
// a chain (the runner's landing probe calls TriggerBumper), never a runner running into it.
#include <vector>

#include "Corvane/Modules/Swoop/Swooper.h"
#include "Scripts/Run/Track/DetectionBehaviour.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace Run {

class BumperBehaviour : public DetectionBehaviour {
public:
    engine::Handle<engine::Transform> m_EndBumpPosition;
    engine::Handle<engine::ParticleSystem> m_BumperFX;
    std::vector<engine::Handle<Corvane::Swooper>> m_Animations;
    bool m_IsLandingBumper = false;

    void VisitFields(engine::FieldVisitor& v);

    void CharacterDetection(CharacterModel& character) override;
    void TriggerBumper(CharacterModel& character);
};

}  // namespace Run
