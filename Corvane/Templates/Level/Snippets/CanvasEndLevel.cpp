/*
 * Runs the shared part of the win and lose screens: Awake gathers the tweens, and showing and
 * hiding each wait on that same list.
 */
#include "Corvane/Templates/Level/Snippets/CanvasEndLevel.h"

#include "Corvane/Modules/Swoop/SwooperExtensions.h"
#include "Corvane/Templates/Core/BaseAdDisplayer.h"
#include "Corvane/Templates/Core/BaseGameManager.h"

namespace Corvane::Templates::Level::Snippets {

void CanvasEndLevel::Awake() {
    Initialize();
    m_tweeners.clear();
    for (Swooper* s : GetComponentsInChildren<Swooper>(true)) m_tweeners.emplace_back(s);
}

engine::Routine CanvasEndLevel::_Show() { co_await SwooperExtensions::WaitForCompletion(m_tweeners); }

engine::Routine CanvasEndLevel::_Hide() { co_await SwooperExtensions::WaitForCompletion(m_tweeners); }

void CanvasEndLevel::RequestAdThenMenu() {
    // The ad is requested before the state changes; InMenu then leads to MENU, on which
    // LevelManager rebuilds the level.
    Core::BaseAdDisplayer::RequestAd();
    if (Core::BaseGameManager* game = Core::BaseGameManager::Instance()) game->InMenu();
}

}  // namespace Corvane::Templates::Level::Snippets
