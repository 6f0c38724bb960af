/*
 * Asks the game manager to enter the game; without one, nothing happens.
 */
#include "Corvane/Templates/Core/Snippets/CanvasMenu.h"

#include "Corvane/Templates/Core/BaseGameManager.h"

namespace Corvane::Templates::Core::Snippets {

void CanvasMenu::Play() {
    if (BaseGameManager* game = BaseGameManager::Instance()) game->InGame();
}

}  // namespace Corvane::Templates::Core::Snippets
