#pragma once
// The coin counter of the main interface: flies coin sprites to the counter, counts its label
// and bumps the coin icon as each sprite lands.
//
// The balance changes at once (Play gains before any sprite arrives); the label follows later:
// IncreaseCoinCount waits m_CountingText_Coin_Delay, then counts for
// m_CountingText_Coin_Duration; SetCoins counts at once and bumps.
//
// A bump first stops the icon's running bump, so rapid arrivals restart it instead of stacking
// scale tweens on the icon.
#include <cstdint>

#include "Corvane/Widgets/CountingText/CountingText.h"
#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "Scripts/Coins/ICoinAnimation.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {
class FieldVisitor;
class Transform;
}  // namespace engine

class CoinAnimation_Spread : public engine::Component, public ICoinAnimation {
public:
    engine::Handle<Corvane::SpriteBurstSpawner> m_SpriteBurstSpawner;
    engine::Handle<Corvane::CountingText> m_CoinCountingText;
    engine::Handle<engine::GameObject> m_CoinIconToBump;
    float m_BumpScaleFactor = 1.3f;
    float m_BumpScaleAnimationDuration = 0.05f;
    float m_CountingText_Coin_Duration = 0.5f;
    float m_CountingText_Coin_Delay = 1.0f;
    std::int32_t m_AmountToSpawn = 10;
    engine::Ease m_BumpCoinEase = engine::Ease::InOutBack;
    std::int32_t m_ValueToEarn = 0;  // not read

    void Start() override;

    void Play(int amountToEarn) override;
    void IncreaseCoinCount(int value) override;
    void SetCoinText(double amount) override;

    // Stores the new balance, counts the label to it at once and bumps the icon.
    void SetCoins(int value);
    // One landed sprite: the icon swells to m_BumpScaleFactor and back.
    void BumpElement(double value);
    // The burst alone, and the gain alone.
    void InstantiateCoin(double value);
    void IncreaseCoin(int value);
    void SetAmountToSpawn(int amount) { m_AmountToSpawn = amount; }
    // Moves the burst origin.
    void SetPosition(engine::Vector3 position);
    void SetPosition(const engine::Transform* target);

    void VisitFields(engine::FieldVisitor& v);

private:
    engine::Routine CountAfterDelay(int value);
};
