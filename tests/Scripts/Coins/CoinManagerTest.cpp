#include <gtest/gtest.h>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Widgets/CountingText/CountingText.h"
#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "Scripts/Coins/CoinAnimation_Spread.h"
#include "Scripts/Coins/CoinManager.h"
#include "Scripts/Coins/ICoinInterface.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Coins/Coins.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "tests/Scripts/Coins/CoinsTestSupport.h"

namespace {

using engine::GameObject;
using Kind = CoinManager::SpawnCoinType;

// The interface manager as the coin flights see it.
class FakeInterface : public engine::Component, public ICoinInterface {
public:
    engine::Handle<CoinAnimation_Spread> widget;
    int updates = 0;
    int balanceAtUpdate = 0;
    CoinAnimation_Spread* CoinAnimationSpread() const override { return widget.Get(); }
    void UpdateCoinCount() override {
        ++updates;
        balanceAtUpdate = Coins::Balance();
    }
};

struct CoinManagerTest : coinstest::CoinsWorld {
    CoinManager* manager = GameObject::Create("CoinManager")->AddComponent<CoinManager>();
    Corvane::SpriteBurstSpawner* burst = GameObject::Create("Burst")->AddComponent<Corvane::SpriteBurstSpawner>();
    CoinAnimation_Spread* widget = GameObject::Create("Coins")->AddComponent<CoinAnimation_Spread>();
    FakeInterface* screen = GameObject::Create("Interface")->AddComponent<FakeInterface>();

    CoinManagerTest() {
        manager->m_SpawnCoinsCount = {3, 5, 8, 13};
        widget->m_SpriteBurstSpawner = burst;
        screen->widget = widget;
        Corvane::AudioManager::RecordedCalls() = {};
    }
};

TEST_F(CoinManagerTest, EarnsTheWholePartWithTheSpritesOfItsKind) {
    struct Case {
        Kind kind;
        double value;
        int sprites;
        int gained;
    };
    const Case cases[] = {{Kind::Small, 10, 3, 10}, {Kind::Huge, 250.9, 13, 250}, {static_cast<Kind>(4), 7.5, 0, 7},
                          {static_cast<Kind>(-1), 2, 0, 2}};
    for (const Case& c : cases) {
        const int before = record->coins;
        burst->ClearRecordedBursts();
        manager->EarnCoins(c.value, c.kind, engine::Vector3(4, 5, 6));
        EXPECT_EQ(record->coins - before, c.gained);
        ASSERT_EQ(burst->RecordedBursts().size(), 1u);
        const auto& b = burst->RecordedBursts()[0];
        EXPECT_EQ(b.amount, c.sprites);
        EXPECT_EQ(b.value, static_cast<double>(c.gained));
        EXPECT_EQ(b.from, engine::Vector3(4, 5, 6));
        EXPECT_EQ(screen->balanceAtUpdate, record->coins);  // the label counts after the gain
    }
    EXPECT_EQ(screen->updates, 4);
}

TEST_F(CoinManagerTest, ABigGainPlaysTheApplauseFirst) {
    manager->InstantiateCurrency(30, Kind::Medium, false, {});
    EXPECT_TRUE(Corvane::AudioManager::RecordedCalls().plays.empty());
    manager->InstantiateCurrency(30, Kind::Medium, true, {});
    ASSERT_EQ(Corvane::AudioManager::RecordedCalls().plays.size(), 1u);
    EXPECT_EQ(Corvane::AudioManager::RecordedCalls().plays[0].audioEvent, static_cast<int>(AudioEvents::Chest_Applause));
    EXPECT_EQ(record->coins, 160);
}

TEST_F(CoinManagerTest, WithoutTheInterfaceTheCoinsAreStillGained) {
    engine::DestroyImmediate(screen->gameObject());
    manager->SpawnCoins(4, 12.0, {});
    EXPECT_EQ(record->coins, 112);
    EXPECT_TRUE(burst->RecordedBursts().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[CoinManager] No coin widget in the scene"));
}

}  // namespace
