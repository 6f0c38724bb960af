/*
 * Sets the previous state aside first, so listeners can already read both states.
 */
#include "Corvane/Templates/Core/BaseGameManager.h"

namespace Corvane::Templates::Core {

void BaseGameManager::ChangeState(State newState) {
    m_PreviousState = m_CurrentState;
    m_CurrentState = newState;
    OnStateChanged.Invoke(newState);
}

}  // namespace Corvane::Templates::Core
