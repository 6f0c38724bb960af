/*
 * Credits earned coins and, when the scene offers a coin widget, sends a burst of sprites from a
 * given position. InstantiateCurrency and EarnCoins both lead into SpawnCoins, with SpawnCount
 * turning the spawn type into a number of sprites.
 */
#include "Scripts/Coins/CoinManager.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Scripts/Coins/CoinAnimation_Spread.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/Coins/ICoinInterface.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/compat/IntegerOps.h"
#include "engine/scene/SceneObjects.h"

void CoinManager::InstantiateCurrency(int amount, SpawnCoinType spawnType, bool bigGain,
                                      engine::Vector3 worldPosition) {
    if (bigGain) Corvane::AudioManager::Play(AudioEvents::Chest_Applause);
    EarnCoins(amount, spawnType, worldPosition);
}

int CoinManager::SpawnCount(SpawnCoinType spawnType) const {
    const auto index = static_cast<std::int64_t>(spawnType);
    // A type outside the list gives 0 sprites; EarnCoins still credits the amount.
    if (index < 0 || index >= static_cast<std::int64_t>(m_SpawnCoinsCount.size())) return 0;
    return m_SpawnCoinsCount[static_cast<std::size_t>(index)];
}

void CoinManager::EarnCoins(double value, SpawnCoinType spawnType, engine::Vector3 worldPosition) {
    SpawnCoins(SpawnCount(spawnType), value, worldPosition);
}

void CoinManager::SpawnCoins(int spawnCoinsCount, double value, engine::Vector3 worldPosition) {
    // Made whole once, so the burst and the balance get the same figure.
    const std::int32_t whole = engine::FloatToInt(value);
    ICoinInterface* screen = engine::FindObjectOfType<ICoinInterface>();
    CoinAnimation_Spread* widget = screen ? screen->CoinAnimationSpread() : nullptr;
    if (widget) {
        widget->SetPosition(worldPosition);
        widget->SetAmountToSpawn(spawnCoinsCount);
        // InstantiateCoin rather than Play, because Play also gains the coins and the Gain below
        // would then count them twice.
        widget->InstantiateCoin(whole);
    } else {
        Debug::LogWarning("[CoinManager] No coin widget in the scene: the coins are gained without flying", this);
    }
    Coins::Gain(whole);
    // Comes after the gain, so a screen that reads the balance here finds the new one.
    if (screen) screen->UpdateCoinCount();
}

void CoinManager::VisitFields(engine::FieldVisitor& v) {
    v("m_SpawnCoinsCount", m_SpawnCoinsCount);
    v("m_CurrentMoney", m_CurrentMoney);
}
