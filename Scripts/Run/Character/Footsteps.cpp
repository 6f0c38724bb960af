/*
 * Plays one footstep sound chosen by the ground type that the character model reports, and does
 * nothing without a character.
 */
#include "Scripts/Run/Character/Footsteps.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "engine/math/Random.h"

namespace Run {

void Footsteps::PlayFootsteps() {
    const CharacterModel* character = CharacterModel::Instance();
    if (!character) return;
    AudioEvents sound = AudioEvents::None;
    switch (character->GetGroundType()) {
        case GroundType::Wood: sound = AudioEvents::Footstep_Wood; break;
        case GroundType::Grass: sound = AudioEvents::Footstep_Grass; break;
        case GroundType::Concrete: sound = AudioEvents::Footstep_Ground; break;
    }
    // A ground type outside the three cases leaves None, and the step stays silent.
    if (sound == AudioEvents::None) return;
    // Pitch varies by up to a tenth either way and the start by up to 0.1, so repeated steps do
    // not sound identical.
    const float pitch = engine::Random::Range(0.9f, 1.1f);
    const float delay = engine::Random::Range(0.0f, 0.1f);
    Corvane::AudioManager::Play(sound, false, pitch, std::nullopt, 0.0f, delay);
}

}  // namespace Run
