/*
 * Polls debug keys once per frame and turns them into ordinary game manager and data manager
 * calls.
 */
#include "Corvane/Templates/Level/Snippets/GameManager.h"

#include "Corvane/Templates/Core/BaseDataManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace Corvane::Templates::Level::Snippets {

void GameManager::Update() {
    if (engine::Application::isEditor()) UpdateDebugControls();
}

void GameManager::UpdateDebugControls() {
    // Without this check, W on the win screen would win again and move the record another level
    // on.
    if (m_CurrentState != Core::State::INGAME) return;
    // One key counts per frame: W goes before L, and L before S.
    if (engine::Input::GetKeyDown(engine::KeyCode::W))
        Win();
    else if (engine::Input::GetKeyDown(engine::KeyCode::L))
        Lose();
    else if (engine::Input::GetKeyDown(engine::KeyCode::S))
        if (Core::BaseDataManager* data = Core::BaseDataManager::Instance()) data->SpendCoins(DEBUG_COINS);
}

}  // namespace Corvane::Templates::Level::Snippets
