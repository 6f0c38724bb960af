#pragma once
// The level sample's game manager: the menu before the first frame and, in the editor
// (--editor) while in game, W to win, L to lose and S to spend 100 coins.
#include "Corvane/Templates/Level/BaseGameManager_Level.h"

namespace Corvane::Templates::Level::Snippets {

class GameManager : public BaseGameManager_Level {
public:
    static constexpr int DEBUG_COINS = 100;

    GameManager() { m_CoinsPerWin = 100; }

    void Start() override { ChangeState(Core::State::MENU); }
    void Update() override;

    void UpdateDebugControls();
    // For buttons bound in content: no score, no phase.
    void WinButton() { Win(); }
    void LoseButton() { Lose(); }
};

}  // namespace Corvane::Templates::Level::Snippets
