#pragma once
// Turns chest-room currency into flying coins and balance. The coins fly through the
// interface's coin widget (ICoinInterface); without one in the scene the balance still changes
// and a warning says that nothing flew.
#include <array>
#include <cstdint>
#include <span>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/assets/EnumNames.h"
#include "engine/math/Vector3.h"

namespace engine {
class FieldVisitor;
}

class CoinManager : public Corvane::SingletonComponent<CoinManager> {
public:
    enum class SpawnCoinType : std::int32_t { Small = 0, Medium = 1, Big = 2, Huge = 3 };

    // Coin sprites per spawn kind.
    std::array<std::int32_t, 4> m_SpawnCoinsCount{};
    std::int32_t m_CurrentMoney = 0;  // not read

    // A big gain plays the applause first.
    void InstantiateCurrency(int amount, SpawnCoinType spawnType, bool bigGain, engine::Vector3 worldPosition);
    // A kind outside the enumeration flies no sprite (the coins are still gained).
    void EarnCoins(double value, SpawnCoinType spawnType, engine::Vector3 worldPosition);
    // Flies spawnCoinsCount sprites from worldPosition carrying the whole part of value, gains
    // that whole part, then lets the interface count its label to the balance.
    void SpawnCoins(int spawnCoinsCount, double value, engine::Vector3 worldPosition);

    // Sprites for a spawn kind; 0 outside the enumeration.
    int SpawnCount(SpawnCoinType spawnType) const;

    void VisitFields(engine::FieldVisitor& v);
};

inline std::span<const engine::EnumName> EnumNames(CoinManager::SpawnCoinType) {
    using T = CoinManager::SpawnCoinType;
    static constexpr engine::EnumName names[] = {
        {"Small", T::Small}, {"Medium", T::Medium}, {"Big", T::Big}, {"Huge", T::Huge}};
    return names;
}
