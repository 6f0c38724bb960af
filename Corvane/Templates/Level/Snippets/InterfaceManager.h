#pragma once
// The level sample's interface manager (shown first, then hidden, in this order):
//   MENU      menu, level, coins    | settings, win, lose, in-game
//   INGAME    in-game               | settings, win, lose, menu
//   WIN       win                   | level, settings, in-game, lose, menu
//   LOSE      lose                  | settings, level, in-game, win, menu
//   SETTINGS  settings              | lose, in-game, win
// The coin screen is never hidden; the level number stays up while playing.
#include "Corvane/Templates/Level/BaseInterfaceManager_Level.h"

namespace Corvane::Templates::Level::Snippets {

class InterfaceManager : public BaseInterfaceManager_Level {
public:
    void Load(Core::State state) override;
};

}  // namespace Corvane::Templates::Level::Snippets
