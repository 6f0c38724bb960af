#pragma once
// The scene's one holder of the game state. Only the game manager changes it; everything else
// listens on UpdateStateChange.
//
// UpdateStateChange is a public event: listeners add and remove their handlers on it directly.
// Handlers run in the order they were added, each broadcast over a snapshot of the list; a
// handler that changes the state again starts a nested broadcast, which runs to its end
// before the outer one goes on (its remaining handlers then see the outer state, now stale).
// Handlers owned by a component drop out when that component is destroyed.
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/GameTemplate/State.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"

namespace Hollowmere::GameTemplate {

class StateManager : public Corvane::SingletonComponent<StateManager> {
public:
    // Both MENU before the first change, so the first change reports MENU as the previous state.
    State currentState = State::MENU;
    State previousState = State::MENU;
    engine::Event<State> UpdateStateChange;

    // No test for an unchanged state: changing to the current state records it as previous
    // and broadcasts it again.
    void ChangeState(State state);
    State GetState() const { return currentState; }

    void VisitFields(engine::FieldVisitor& v) {
        v("currentState", currentState);
        v("previousState", previousState);
    }
};

}  // namespace Hollowmere::GameTemplate
