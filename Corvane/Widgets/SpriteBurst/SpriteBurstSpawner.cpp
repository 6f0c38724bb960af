#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/core/Journal.h"

namespace Corvane {

std::vector<double> SpriteBurstSpawner::Shares(int amount, double value) {
    std::vector<double> shares;
    if (amount <= 0) return shares;
    shares.reserve(static_cast<std::size_t>(amount));
    double sum = 0.0;
    for (int i = 0; i < amount; ++i) {
        const double share = i == amount - 1 ? value - sum : std::floor(value / amount * (i + 1)) - sum;
        shares.push_back(share);
        sum += share;
    }
    return shares;
}

void SpriteBurstSpawner::Spawn(int amount, double value, std::optional<engine::Vector3> position) {
    engine::Journal(m_Bursts, {amount, value, position.value_or(transform()->position())});
    m_RemainingSprites = amount;
    for (double share : Shares(amount, value)) m_Flying.push_back(share);
}

void SpriteBurstSpawner::ArriveAll() {
    std::vector<double> landing;
    landing.swap(m_Flying);
    for (double share : landing) {
        OnSpriteReachedDestination.Invoke(share);
        if (--m_RemainingSprites == 0) OnAllSpritesReachedDestination.Invoke();
    }
}

}  // namespace Corvane
