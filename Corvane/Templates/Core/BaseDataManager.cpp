/*
 * Keeps the coin balance and ties the saved record to the running game. The record is the one
 * BaseData holds as current, fetched anew on each call, so a reload is picked up at once. With no
 * record, reads give 0 and changes are skipped, yet the coin events still fire.
 */
#include "Corvane/Templates/Core/BaseDataManager.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Haptics/HapticsManager.h"
#include "Corvane/Templates/Core/Save.h"
#include "engine/compat/IntegerOps.h"

namespace Corvane::Templates::Core {

int BaseDataManager::Coins() const {
    const BaseData* data = Data();
    return data ? data->Coins : 0;
}

void BaseDataManager::Awake() {
    if (!IsCreated(false)) _SetInstance(this);
    LoadData();
    // The switches can be read only after LoadData, which is where a subclass makes a record
    // current.
    if (BaseData* data = Data()) {
        AudioManager::SetAudioEnabled(data->Sounds);
        HapticsManager::SetHapticsEnabled(data->Haptics);
    }
}

void BaseDataManager::OnApplicationPause(bool paused) {
    if (paused) PrepareSaveAndStore();
}

void BaseDataManager::WinCoins(int value, std::optional<engine::Vector3> position) {
    // Adding stops at the integer limit instead of wrapping to a negative balance.
    if (BaseData* data = Data()) data->Coins = engine::saturating::Add(data->Coins, value);
    OnCoinsEarned.Invoke(value, position);
}

void BaseDataManager::SpendCoins(int value) {
    if (BaseData* data = Data()) {
        data->Coins = engine::saturating::Sub(data->Coins, value);
        if (data->Coins < 0) {
            Debug::LogWarning(NEGATIVE_COINS_WARNING);
            data->Coins = 0;
        }
    }
    // Raised after the balance has changed, so listeners that read Coins see the new value.
    // Spending 50 of 30 leaves 0 and reports 50.
    OnCoinsSpent.Invoke(value);
}

void BaseDataManager::PrepareSaveAndStore() {
    BaseData* data = Data();
    if (!data) return;
    data->Version = engine::Application::version();
    Save::Store(*data, Save::KEYNAME);
}

}  // namespace Corvane::Templates::Core
