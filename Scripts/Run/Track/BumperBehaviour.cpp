/*
 * Sends the runner to the end point, then plays the effect and the animations; a direct
 * TriggerBumper call does this without the landing-bumper test.
 */
#include "Scripts/Run/Track/BumperBehaviour.h"

#include "Corvane/Modules/Swoop/SwooperExtensions.h"
#include "Scripts/Run/Character/CharacterModel.h"

namespace Run {

void BumperBehaviour::VisitFields(engine::FieldVisitor& v) {
    DetectionBehaviour::VisitFields(v);
    v("m_EndBumpPosition", m_EndBumpPosition);
    v("m_BumperFX", m_BumperFX);
    v("m_Animations", m_Animations);
    v("m_IsLandingBumper", m_IsLandingBumper);
}

void BumperBehaviour::CharacterDetection(CharacterModel& character) {
    // The contact still counts as handled: after this return the base runs GlobalDetection and
    // sets m_HasCollide.
    if (m_IsLandingBumper) return;
    TriggerBumper(character);
}

void BumperBehaviour::TriggerBumper(CharacterModel& character) {
    character.Bump(m_EndBumpPosition.Get());
    if (engine::ParticleSystem* fx = m_BumperFX.Get()) fx->Play();
    Corvane::SwooperExtensions::PlayAll(m_Animations);
}

}  // namespace Run
