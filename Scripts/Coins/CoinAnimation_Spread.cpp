/*
 * Ties the coin balance, a counting label, a sprite burst and an icon into one counter widget.
 * Start subscribes BumpElement to the spawner's arrival event, so a burst begun by InstantiateCoin
 * bumps the icon later through that event. Play starts the burst and credits the balance but
 * leaves the label alone; callers move it with IncreaseCoinCount, SetCoinText or SetCoins. A step
 * whose spawner, label or icon is not set is skipped.
 */
#include "Scripts/Coins/CoinAnimation_Spread.h"

#include "Scripts/Coins/Coins.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void CoinAnimation_Spread::Start() {
    if (Corvane::SpriteBurstSpawner* spawner = m_SpriteBurstSpawner.Get())
        spawner->OnSpriteReachedDestination.Add(this, &CoinAnimation_Spread::BumpElement);
}

void CoinAnimation_Spread::Play(int amountToEarn) {
    InstantiateCoin(amountToEarn);
    Coins::Gain(amountToEarn);
}

// The value goes to CountTo as it is; nothing here adds it to the figure now shown.
void CoinAnimation_Spread::IncreaseCoinCount(int value) { StartCoroutine(CountAfterDelay(value)); }

engine::Routine CoinAnimation_Spread::CountAfterDelay(int value) {
    co_await engine::WaitForSeconds(m_CountingText_Coin_Delay);
    // Looked up after the wait, so a label destroyed in the meantime is skipped.
    if (Corvane::CountingText* label = m_CoinCountingText.Get()) label->CountTo(value, m_CountingText_Coin_Duration);
}

void CoinAnimation_Spread::SetCoinText(double amount) {
    if (Corvane::CountingText* label = m_CoinCountingText.Get()) label->SetValue(amount);
}

void CoinAnimation_Spread::SetCoins(int value) {
    Coins::SetCoins(value);
    if (Corvane::CountingText* label = m_CoinCountingText.Get()) label->CountTo(value, m_CountingText_Coin_Duration);
    BumpElement(value);
}

void CoinAnimation_Spread::BumpElement(double) {
    engine::GameObject* icon = m_CoinIconToBump.Get();
    if (!icon) return;
    engine::Transform* t = icon->transform();
    engine::Tweens::Kill(t);
    // The stopped bump may have left the icon part-swollen, so the new one is made to start from
    // 1.
    t->SetLocalScale(engine::Vector3::one);
    engine::Tweens::Scale(t, m_BumpScaleFactor, m_BumpScaleAnimationDuration).SetEase(m_BumpCoinEase);
    // Both tweens are created now, and the delay holds this one back until the swell is over. With
    // the defaults the icon reaches 1.3 at 0.05 s and is back at 1 by 0.1 s.
    engine::Tweens::Scale(t, 1.0f, m_BumpScaleAnimationDuration)
        .SetEase(m_BumpCoinEase)
        .SetDelay(m_BumpScaleAnimationDuration);
}

void CoinAnimation_Spread::InstantiateCoin(double value) {
    // The number of sprites does not depend on the value: by default 10 are asked for whether it
    // is 5 or 500.
    if (Corvane::SpriteBurstSpawner* spawner = m_SpriteBurstSpawner.Get()) spawner->Spawn(m_AmountToSpawn, value);
}

void CoinAnimation_Spread::IncreaseCoin(int value) { Coins::Gain(value); }

void CoinAnimation_Spread::SetPosition(engine::Vector3 position) {
    if (Corvane::SpriteBurstSpawner* spawner = m_SpriteBurstSpawner.Get()) spawner->transform()->SetPosition(position);
}

void CoinAnimation_Spread::SetPosition(const engine::Transform* target) {
    // A null target leaves the burst origin where it was.
    if (target) SetPosition(target->position());
}

void CoinAnimation_Spread::VisitFields(engine::FieldVisitor& v) {
    v("m_SpriteBurstSpawner", m_SpriteBurstSpawner);
    v("m_CoinCountingText", m_CoinCountingText);
    v("m_CoinIconToBump", m_CoinIconToBump);
    v("m_BumpScaleFactor", m_BumpScaleFactor);
    v("m_BumpScaleAnimationDuration", m_BumpScaleAnimationDuration);
    v("m_CountingText_Coin_Duration", m_CountingText_Coin_Duration);
    v("m_CountingText_Coin_Delay", m_CountingText_Coin_Delay);
    v("m_AmountToSpawn", m_AmountToSpawn);
    v("m_BumpCoinEase", m_BumpCoinEase);
    v("m_ValueToEarn", m_ValueToEarn);
}
