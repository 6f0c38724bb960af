#pragma once
// The game manager of level-based games. InGame logs the level start; Win logs the success
// with the level index as it was, shows the win state, then moves the record one level on and
// pays m_CoinsPerWin, so state listeners still see the old level and balance; Lose logs the
// failure and shows the lose state. InWin / InLose only change the state.
#include <optional>
#include <string>

#include "Corvane/Templates/Core/BaseGameManager.h"

namespace Corvane::Templates::Level {

class BaseGameManager_Level : public Core::BaseGameManager {
public:
    engine::Event<> OnWin;
    engine::Event<> OnLose;

    static BaseGameManager_Level* Instance() {
        return dynamic_cast<BaseGameManager_Level*>(BaseGameManager::Instance());
    }

    int CoinsPerWin() const { return m_CoinsPerWin; }
    bool HasWon() const { return m_HasWon; }
    void SetHasWon(bool value) { m_HasWon = value; }

    void InMenu() override;
    void InGame() override;
    virtual void Win(std::optional<int> score = std::nullopt, const std::string& progressionPhase = {});
    virtual void Lose();
    void InWin() { ChangeState(Core::State::WIN); }
    void InLose() { ChangeState(Core::State::LOSE); }

protected:
    int m_CoinsPerWin = 100;
    bool m_HasWon = false;
};

}  // namespace Corvane::Templates::Level
