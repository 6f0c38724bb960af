/*
 * Hands both target transforms and the end-of-level flag to the runner and leaves the movement to
 * it.
 */
#include "Scripts/Run/Track/HelicopterBehaviour.h"

#include "Scripts/Run/Character/CharacterModel.h"

namespace Run {

void HelicopterBehaviour::CharacterDetection(CharacterModel& character) {
    character.TriggerJumpBeforeHelicopter(m_TargetJumpPosition.Get(), m_TargetHelicopterPosition.Get(), m_IsEndLevel);
}

}  // namespace Run
