#pragma once
// The template's game manager: it holds the game state and announces every change, also a
// change to the state already current (listeners may re-enter a screen).
#include "Corvane/Modules/Core/ProtectedSingletonComponent.h"
#include "Corvane/Templates/Core/State.h"
#include "engine/core/Event.h"

namespace Corvane::Templates::Core {

class BaseGameManager : public ProtectedSingletonComponent<BaseGameManager> {
public:
    engine::Event<State> OnStateChanged;

    // The scene's game manager (whichever kind), or nullptr.
    static BaseGameManager* Instance() { return _Instance(); }

    State CurrentState() const { return m_CurrentState; }
    State PreviousState() const { return m_PreviousState; }
    bool CanPlay() const { return m_CanPlay; }
    void SetCanPlay(bool value) { m_CanPlay = value; }

    void ChangeState(State newState);

    virtual void InMenu() { ChangeState(State::MENU); }
    virtual void InGame() { ChangeState(State::INGAME); }
    virtual void InSettings() { ChangeState(State::SETTINGS); }

protected:
    State m_CurrentState = State::MENU;
    State m_PreviousState = State::MENU;
    bool m_CanPlay = false;
};

}  // namespace Corvane::Templates::Core
