/*
 * Turns an accepted runner contact into the end-of-level calls. The confetti and the level manager
 * are each optional, and the remaining steps run without them.
 */
#include "Scripts/Run/Track/FinishLineBehaviour.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Track/EndLevelInterface.h"

namespace Run {

void FinishLineBehaviour::CharacterDetection(CharacterModel& character) {
    AnimationWin();
    EndLevelInterface::StartEndLevel();
    character.FinishLineReached();
    // Comes last, so whatever reacts to this notification runs after the runner's own finish-line
    // call.
    if (LevelManager* levels = LevelManager::Instance()) levels->NotifyCharacterReachFinishLine();
}

void FinishLineBehaviour::AnimationWin() {
    if (engine::GameObject* confetti = FX_Confettis.Get()) confetti->SetActive(true);
    Corvane::AudioManager::Play(AudioEvents::FinishLineReached);
}

}  // namespace Run
