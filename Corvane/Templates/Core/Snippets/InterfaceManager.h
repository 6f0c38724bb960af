#pragma once
// A sample interface manager for the menu, in-game, settings and coin screens:
//   MENU      show menu, coins       hide settings, in-game
//   INGAME    show in-game           hide settings, menu
//   SETTINGS  show settings          hide in-game
// (shown first, then hidden, in that order); other states change nothing.
#include "Corvane/Templates/Core/BaseInterfaceManager.h"

namespace Corvane::Templates::Core::Snippets {

class InterfaceManager : public BaseInterfaceManager {
public:
    void Load(State state) override;
};

}  // namespace Corvane::Templates::Core::Snippets
