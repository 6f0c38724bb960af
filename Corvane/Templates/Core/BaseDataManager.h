#pragma once
// The template's data manager: it loads the record when created (LoadData), applies its sound
// and haptics switches, moves coins and announces it, and stores the record when the
// application pauses or quits; coin changes live in memory until then.
//
// Spending more than the balance warns and leaves 0; the spent event still carries the amount
// asked for (the coin screen stops its counter at 0).
#include <optional>
#include <string_view>

#include "Corvane/Modules/Core/ProtectedSingletonComponent.h"
#include "Corvane/Templates/Core/BaseData.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace Corvane::Templates::Core {

class BaseDataManager : public ProtectedSingletonComponent<BaseDataManager> {
public:
    static constexpr std::string_view NEGATIVE_COINS_WARNING =
        "[DataManager] Coins have been set to a negative value. Did you spend too many?";

    engine::Event<int, std::optional<engine::Vector3>> OnCoinsEarned;
    engine::Event<int> OnCoinsSpent;

    static BaseDataManager* Instance() { return _Instance(); }

    BaseData* Data() const { return BaseData::Instance(); }
    int Coins() const;

    void WinCoins(int value, std::optional<engine::Vector3> position = std::nullopt);
    void SpendCoins(int value);
    void PrepareSaveAndStore();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { PrepareSaveAndStore(); }

protected:
    virtual void LoadData() = 0;
};

}  // namespace Corvane::Templates::Core
