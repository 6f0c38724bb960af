#pragma once
// The coin counter: earned coins burst from where they were won and fly to the counter, which
// counts up by each sprite's share as it lands and bumps the coin icon; spent coins count the
// counter down at once. The counter never goes below 0, even when more was asked for than held.
#include <optional>

#include "Corvane/Templates/Core/BaseCanvas.h"
#include "Corvane/Widgets/CountingText/CountingText.h"
#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace Corvane::Templates::Core::Snippets {

class CanvasCoins : public BaseCanvas {
public:
    static constexpr float COUNT_DURATION = 0.2f;

    engine::Handle<SpriteBurstSpawner> m_SpriteBurstSpawner;
    engine::Handle<CountingText> m_CoinText;
    engine::Handle<engine::Transform> m_CoinIconToBump;
    float m_BumpScaleFactor = 1.3f;
    float m_BumpScaleAnimationDuration = 0.05f;
    int m_AmountToSpawn = 10;
    engine::Ease m_BumpCoinEase = engine::Ease::InOutBack;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v);

    void SpawnBurstCoin(int amount, std::optional<engine::Vector3> position);
    void BumpElement(double share);
    void DecreaseCoins(int amount);

    double DisplayedValue() const { return m_displayedValue; }

private:
    double m_displayedValue = 0.0;
};

}  // namespace Corvane::Templates::Core::Snippets
