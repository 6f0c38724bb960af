/*
 * Switches an image on while the saved coins cover the next skin of either kind. Start subscribes
 * CheckEnable to coin changes and to the MENU and SKIN states, then runs it once so the dot is
 * right before the first event.
 */
#include "Scripts/Game/Shop/NotifyDot.h"

#include <algorithm>

#include "Scripts/Coins/Coins.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Seams/SavedRecord.h"

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

void NotifyDot::Start() {
    m_CoinsSubscription = Coins::onChanged.Subscribe([this](int) { CheckEnable(); }, this);
    if (StateManager* states = StateManager::Instance())
        m_StateSubscription = states->UpdateStateChange.Subscribe(
            [this](State state) {
                if (state == State::MENU || state == State::SKIN) CheckEnable();
            },
            this);
    CheckEnable();
}

void NotifyDot::OnDestroy() {
    m_CoinsSubscription.Reset();
    m_StateSubscription.Reset();
}

bool NotifyDot::CheckCanUnlockSkin(const std::vector<bool>& list, Run::SkinType kind) {
    const Run::Library* library = Run::Library::Instance();
    const Data* data = Run::SavedRecord();
    if (!library || !data) return false;
    // The owned count is the index of the next price: two true entries ask for entry 2. A price of
    // 0 means nothing is for sale, and without the test for it a balance of 0 would light the dot.
    const int owned = static_cast<int>(std::count(list.begin(), list.end(), true));
    const int price = library->GetSkinPrice(kind, owned);
    return price != 0 && data->coins >= price;
}

void NotifyDot::CheckEnable() {
    engine::Image* image = m_Image.Get();
    if (!image) return;
    const Data* data = Run::SavedRecord();
    const bool show = data && (CheckCanUnlockSkin(data->CharacterSkinsUnlocked, Run::SkinType::Character) ||
                               CheckCanUnlockSkin(data->CuttingObjectSkinsUnlocked, Run::SkinType::CuttingObject));
    image->SetEnabled(show);
}

bool NotifyDot::Shown() const {
    const engine::Image* image = m_Image.Get();
    return image && image->enabled();
}
