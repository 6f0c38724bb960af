#include "Scripts/Coins/Coins.h"

#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "engine/compat/IntegerOps.h"

namespace {

std::int32_t& Purse() { return Hollowmere::GameTemplate::SaveSystem::BaseData::Instance()->coins; }

}  // namespace

// A balance at the top of the range stays there instead of wrapping to a debt.
void Coins::Gain(int amount) {
    Purse() = engine::saturating::Add(Purse(), amount);
    onChanged.Invoke(amount);
}

void Coins::Spend(int amount) {
    Purse() = engine::saturating::Sub(Purse(), amount);
    onChanged.Invoke(engine::saturating::Sub(0, amount));
}

void Coins::SetCoins(int amount) {
    Purse() = amount;
    onChanged.Invoke(amount);
}

bool Coins::Enough(int amount) { return Purse() >= amount; }

std::int32_t Coins::Balance() { return Purse(); }
