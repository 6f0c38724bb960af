/*
 * Asks the game manager for the menu; without one, the call does nothing.
 */
#include "Corvane/Templates/Core/Snippets/CanvasInGame.h"

#include "Corvane/Templates/Core/BaseGameManager.h"

namespace Corvane::Templates::Core::Snippets {

void CanvasInGame::BackToMenu() {
    if (BaseGameManager* game = BaseGameManager::Instance()) game->InMenu();
}

}  // namespace Corvane::Templates::Core::Snippets
