/*
 * Keeps a displayed amount apart from the data manager's coin total, so the counter can lag behind
 * while sprites fly. Earning starts a burst and leaves the number alone; each landing sprite then
 * adds its share through BumpElement. Spending skips the burst and lowers the number directly.
 * Start takes the first value from the data manager.
 */
#include "Corvane/Templates/Core/Snippets/CanvasCoins.h"

#include <algorithm>

#include "Corvane/Templates/Core/BaseDataManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace Corvane::Templates::Core::Snippets {

void CanvasCoins::VisitFields(engine::FieldVisitor& v) {
    BaseCanvas::VisitFields(v);
    v("m_SpriteBurstSpawner", m_SpriteBurstSpawner);
    v("m_CoinText", m_CoinText);
    v("m_CoinIconToBump", m_CoinIconToBump);
    v("m_BumpScaleFactor", m_BumpScaleFactor);
    v("m_BumpScaleAnimationDuration", m_BumpScaleAnimationDuration);
    v("m_AmountToSpawn", m_AmountToSpawn);
    v("m_BumpCoinEase", m_BumpCoinEase);
}

void CanvasCoins::Awake() {
    // BaseInterfaceManager also initialises the screens below it, so this call may not be the only
    // one.
    Initialize();
    if (BaseDataManager* data = BaseDataManager::Instance()) {
        data->OnCoinsEarned.Add(this, &CanvasCoins::SpawnBurstCoin);
        data->OnCoinsSpent.Add(this, &CanvasCoins::DecreaseCoins);
    }
    if (SpriteBurstSpawner* spawner = m_SpriteBurstSpawner.Get())
        spawner->OnSpriteReachedDestination.Add(this, &CanvasCoins::BumpElement);
}

void CanvasCoins::Start() {
    const BaseDataManager* data = BaseDataManager::Instance();
    // Without a data manager the counter starts at 0.
    m_displayedValue = data ? data->Coins() : 0;
    if (CountingText* text = m_CoinText.Get()) text->SetValue(m_displayedValue);
}

void CanvasCoins::OnDestroy() {
    if (BaseDataManager* data = BaseDataManager::Instance()) {
        data->OnCoinsEarned.Remove(this, &CanvasCoins::SpawnBurstCoin);
        data->OnCoinsSpent.Remove(this, &CanvasCoins::DecreaseCoins);
    }
}

void CanvasCoins::SpawnBurstCoin(int amount, std::optional<engine::Vector3> position) {
    if (SpriteBurstSpawner* spawner = m_SpriteBurstSpawner.Get()) spawner->Spawn(m_AmountToSpawn, amount, position);
}

void CanvasCoins::BumpElement(double share) {
    if (engine::Transform* icon = m_CoinIconToBump.Get()) {
        // Ten sprites land close together: each bump starts from rest instead of fighting the last.
        engine::Tweens::Kill(icon);
        icon->SetLocalScale(engine::Vector3::one);
        // With the defaults the icon grows to 1.3 in 0.05 s, and the delayed second tween brings
        // it back to 1 by 0.1 s.
        const float d = m_BumpScaleAnimationDuration;
        engine::Tweens::Scale(icon, m_BumpScaleFactor, d).SetEase(m_BumpCoinEase);
        engine::Tweens::Scale(icon, 1.0f, d).SetEase(m_BumpCoinEase).SetDelay(d);
    }
    // Adds to the target, not to the number on screen, so a landing in mid-count loses nothing.
    // Shares can be fractions: 25 coins split evenly over 10 sprites would be 2.5 each.
    m_displayedValue += share;
    if (CountingText* text = m_CoinText.Get()) text->CountTo(m_displayedValue, COUNT_DURATION);
}

void CanvasCoins::DecreaseCoins(int amount) {
    // Showing 30 and spending 50 gives -20, which is raised to 0.
    m_displayedValue = std::max(0.0, m_displayedValue - amount);
    if (CountingText* text = m_CoinText.Get()) text->CountTo(m_displayedValue, COUNT_DURATION);
}

}  // namespace Corvane::Templates::Core::Snippets
