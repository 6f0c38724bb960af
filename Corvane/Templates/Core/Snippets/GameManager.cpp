/*
 * Polls the debug coin keys once per frame, and outside the editor does nothing.
 */
#include "Corvane/Templates/Core/Snippets/GameManager.h"

#include "Corvane/Templates/Core/BaseDataManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace Corvane::Templates::Core::Snippets {

void GameManager::Update() {
    if (engine::Application::isEditor()) UpdateDebugControls();
}

void GameManager::UpdateDebugControls() {
    // Limits the keys to play, so pressing them in the menu or settings leaves the coins alone.
    if (m_CurrentState != State::INGAME) return;
    BaseDataManager* data = BaseDataManager::Instance();
    if (!data) return;
    // Reacts to the press itself, so holding the key adds coins once.
    if (engine::Input::GetKeyDown(engine::KeyCode::C)) data->WinCoins(DEBUG_COINS);
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) data->SpendCoins(DEBUG_COINS);
}

}  // namespace Corvane::Templates::Core::Snippets
