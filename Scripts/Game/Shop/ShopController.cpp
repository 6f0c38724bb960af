/*
 * Turns the shop canvas on or off by comparing the saved level with the library's unlock level on
 * each MENU entry. Start only subscribes, so nothing is decided until that state is announced.
 */
#include "Scripts/Game/Shop/ShopController.h"

#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Seams/SavedRecord.h"

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

void ShopController::Start() {
    if (StateManager* states = StateManager::Instance())
        m_StateSubscription = states->UpdateStateChange.Subscribe(
            [this](State state) {
                if (state == State::MENU) UpdateShopButton();
            },
            this);
}

void ShopController::OnDestroy() { m_StateSubscription.Reset(); }

void ShopController::UpdateShopButton() {
    engine::Canvas* canvas = m_Canvas.Get();
    const Run::Library* library = Run::Library::Instance();
    const Data* data = Run::SavedRecord();
    if (!canvas || !library) return;
    // The saved level counts from 0, so a saved 1 gives number 2; widening before the addition
    // keeps the largest int from overflowing.
    const long long levelNumber = static_cast<long long>(data ? data->level : 0) + 1;
    canvas->SetEnabled(levelNumber >= library->UnlockLevelShop);
}
