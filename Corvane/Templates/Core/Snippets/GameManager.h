#pragma once
// A sample game manager: the menu before the first frame and, in the editor (--editor) while
// in game, C and S to add and spend 100 coins.
#include "Corvane/Templates/Core/BaseGameManager.h"

namespace Corvane::Templates::Core::Snippets {

class GameManager : public BaseGameManager {
public:
    static constexpr int DEBUG_COINS = 100;

    void Start() override { ChangeState(State::MENU); }
    void Update() override;

    void UpdateDebugControls();
};

}  // namespace Corvane::Templates::Core::Snippets
