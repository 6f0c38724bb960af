/*
 * Checks the manager that turns earned coins into a balance gain, a sprite burst and a label
 * update. The manager is never handed the interface: it reaches the coin widget, and through it
 * the burst, by way of a fake interface component in the scene. The fake notes the balance at each
 * update, which lets the tests check that the gain comes first. Without an interface the gain
 * still has to happen.
 */
#include <gtest/gtest.h>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Widgets/CountingText/CountingText.h"
#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "Scripts/Coins/CoinAnimation_Spread.h"
#include "Scripts/Coins/CoinManager.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/Coins/ICoinInterface.h"
#include "Scripts/Game/Audio/AudioEvents.h"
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
    Corvane::SpriteBurstSpawner* burst = MakeBurst();
    CoinAnimation_Spread* widget = GameObject::Create("Coins")->AddComponent<CoinAnimation_Spread>();
    FakeInterface* screen = GameObject::Create("Interface")->AddComponent<FakeInterface>();

    CoinManagerTest() {
        // One sprite count per kind, indexed by the kind's value: Small gives 3 and Huge gives 13.
        manager->m_SpawnCoinsCount = {3, 5, 8, 13};
        widget->m_SpriteBurstSpawner = burst;
        screen->widget = widget;
        // The recorded calls are static, so they are emptied to keep plays from an earlier test
        // out of the counts.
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
    // Kinds 4 and -1 lie outside the four counts, so they give no sprites but still earn.
    // Fractions are cut off: 250.9 earns 250 and 7.5 earns 7.
    const Case cases[] = {{Kind::Small, 10, 3, 10},
                          {Kind::Huge, 250.9, 13, 250},
                          {static_cast<Kind>(4), 7.5, 0, 7},
                          {static_cast<Kind>(-1), 2, 0, 2}};
    double landed = 0.0;
    auto subscription = burst->OnSpriteReachedDestination.Subscribe([&](double share) { landed += share; });
    for (const Case& c : cases) {
        const int before = record->coins;
        landed = 0.0;
        manager->EarnCoins(c.value, c.kind, engine::Vector3(4, 5, 6));
        EXPECT_EQ(record->coins - before, c.gained);
        const auto flying = Flying(burst);
        ASSERT_EQ(flying.size(), static_cast<std::size_t>(c.sprites));
        for (const engine::Vector3& p : flying) EXPECT_EQ(p, engine::Vector3(4, 5, 6));  // off from the pick-up
        EXPECT_EQ(screen->balanceAtUpdate, record->coins);  // the label counts after the gain
        // Lets this case's sprites land, or they would be counted among the flying ones of the
        // next case.
        Run(kFlight);
        EXPECT_EQ(landed, c.sprites > 0 ? static_cast<double>(c.gained) : 0.0);
    }
    // One update per case, including the two without sprites.
    EXPECT_EQ(screen->updates, 4);
}

TEST_F(CoinManagerTest, ABigGainPlaysTheApplauseFirst) {
    manager->InstantiateCurrency(30, Kind::Medium, false, {});
    EXPECT_TRUE(Corvane::AudioManager::RecordedCalls().plays.empty());
    manager->InstantiateCurrency(30, Kind::Medium, true, {});
    ASSERT_EQ(Corvane::AudioManager::RecordedCalls().plays.size(), 1u);
    EXPECT_EQ(Corvane::AudioManager::RecordedCalls().plays[0].audioEvent,
              static_cast<int>(AudioEvents::Chest_Applause));
    // Both calls gain, 100 + 30 + 30 = 160. The flag only decides about the sound.
    EXPECT_EQ(record->coins, 160);
}

TEST_F(CoinManagerTest, WithoutTheInterfaceTheCoinsAreStillGained) {
    // Destroyed at once, so the interface is already gone when SpawnCoins looks for it. The widget
    // and burst still exist, yet no sprite flies because they are reached through the interface.
    engine::DestroyImmediate(screen->gameObject());
    manager->SpawnCoins(4, 12.0, {});
    EXPECT_EQ(record->coins, 112);
    EXPECT_TRUE(Flying(burst).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[CoinManager] No coin widget in the scene"));
}

}  // namespace
