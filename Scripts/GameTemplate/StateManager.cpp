/*
 * Stores both states before broadcasting, so handlers read the updated pair.
 */
#include "Scripts/GameTemplate/StateManager.h"

namespace Hollowmere::GameTemplate {

void StateManager::ChangeState(State state) {
    previousState = currentState;
    currentState = state;
    UpdateStateChange.Invoke(state);
}

}  // namespace Hollowmere::GameTemplate
