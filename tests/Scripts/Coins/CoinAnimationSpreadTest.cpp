/*
 * Exercises the coin counter, which adds to the balance, sends sprites flying, counts its label
 * and bumps its icon. The balance changes at once, while the label follows by counting and the
 * icon reacts as sprites land. The fixture runs one frame first, because the counter must be
 * listening to the burst before a test spawns anything or adds its own listener.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "Corvane/Widgets/CountingText/CountingText.h"
#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "Scripts/Coins/CoinAnimation_Spread.h"
#include "Scripts/Coins/Coins.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Coins/CoinsTestSupport.h"

namespace {

using Corvane::CountingText;
using Corvane::SpriteBurstSpawner;
using engine::GameObject;

// The counter of the main interface: label, icon and burst on their own objects.
struct CoinCounter : coinstest::CoinsWorld {
    GameObject* labelObject = GameObject::Create("Label");
    engine::Text* text = labelObject->AddComponent<engine::Text>();
    CountingText* label = labelObject->AddComponent<CountingText>();
    GameObject* icon = GameObject::Create("Icon");
    SpriteBurstSpawner* burst = MakeBurst();
    CoinAnimation_Spread* counter = GameObject::Create("Counter")->AddComponent<CoinAnimation_Spread>();

    CoinCounter() {
        counter->m_CoinCountingText = label;
        counter->m_CoinIconToBump = icon;
        counter->m_SpriteBurstSpawner = burst;
        world.RunFrames(1, 0.02f);  // Start: listens to the burst
    }
    float IconScale() const { return icon->transform()->localScale().x; }
};

TEST_F(CoinCounter, PlayGainsAtOnceAndTheLabelCountsOnlyAfterItsDelay) {
    counter->SetCoinText(100);
    counter->Play(200);
    EXPECT_EQ(record->coins, 300);
    // Play has spawned its ten sprites already, with no frame run since the call.
    EXPECT_EQ(Flying(burst).size(), 10u);
    double landed = 0.0;
    auto subscription = burst->OnSpriteReachedDestination.Subscribe([&](double share) { landed += share; });

    counter->IncreaseCoinCount(record->coins);
    Run(0.96f);
    // The label holds 100 through 0.96 s, is between the two values at 1.26 s and has reached 300
    // by 1.56 s.
    EXPECT_EQ(label->Value(), 100.0);
    Run(0.3f);
    EXPECT_GT(label->Value(), 100.0);
    EXPECT_LT(label->Value(), 300.0);
    Run(0.3f);
    EXPECT_EQ(label->Value(), 300.0);
    // The sprites' shares add up to the amount played, so nothing is lost in the split.
    EXPECT_EQ(landed, 200.0);
    EXPECT_TRUE(Flying(burst).empty());
}

TEST_F(CoinCounter, SetCoinsStoresCountsAtOnceAndBumpsTheIcon) {
    int raised = 0;
    auto subscription = Coins::onChanged.Subscribe([&](int v) { raised = v; });
    counter->SetCoinText(100);
    counter->SetCoins(40);
    EXPECT_EQ(record->coins, 40);
    EXPECT_EQ(raised, 40);
    EXPECT_TRUE(label->Counting());  // from the shown 100 down to 40
    // Counting has begun but no frame has run, so the old text is still on show.
    EXPECT_EQ(text->text(), "100");

    Run(0.04f);
    EXPECT_GT(IconScale(), 1.0f);
    Run(0.56f);
    EXPECT_FLOAT_EQ(IconScale(), 1.0f);
    EXPECT_EQ(label->Value(), 40.0);
    EXPECT_EQ(text->text(), "40");
}

TEST_F(CoinCounter, EachLandedSpriteRestartsTheBumpFromRest) {
    counter->m_AmountToSpawn = 3;
    // Flights of one length, so that the three land in one frame.
    burst->m_TravelDurationMin = burst->m_TravelDurationMax = 1.0f;
    counter->InstantiateCoin(10);
    EXPECT_EQ(record->coins, 100);  // the burst alone gains nothing
    // An odd scale that the bump would never rest at. Reading 1 at a landing then shows that the
    // counter reset the icon first.
    icon->transform()->SetLocalScale({5, 5, 5});
    std::vector<double> shares;
    std::vector<float> scaleAtLanding;  // just after the counter heard of each landing
    auto subscription = burst->OnSpriteReachedDestination.Subscribe([&](double s) {
        shares.push_back(s);
        scaleAtLanding.push_back(IconScale());
    });
    while (shares.empty()) Run(0.02f);
    // Ten coins over three sprites split into 3, 3 and 4. The shares are sorted because the order
    // of landing is not what is tested.
    std::sort(shares.begin(), shares.end());
    EXPECT_EQ(shares, (std::vector<double>{3, 3, 4}));
    for (float s : scaleAtLanding) EXPECT_FLOAT_EQ(s, 1.0f);  // reset to rest before swelling
    Run(0.04f);
    EXPECT_GT(IconScale(), 1.0f);
    // The bound is 1.56. Bumps multiplied on top of each other would pass it.
    EXPECT_LE(IconScale(), 1.3f * 1.2f);  // one bump, not three stacked
    Run(0.2f);
    EXPECT_FLOAT_EQ(IconScale(), 1.0f);
}

TEST_F(CoinCounter, SetPositionMovesTheBurstOrigin) {
    counter->SetPosition(engine::Vector3(1, 2, 3));
    counter->InstantiateCoin(5);
    ASSERT_FALSE(Flying(burst).empty());
    EXPECT_EQ(Flying(burst)[0], engine::Vector3(1, 2, 3));
    counter->IncreaseCoin(5);
    // InstantiateCoin(5) leaves the balance at 100 and IncreaseCoin(5) raises it, hence 105.
    EXPECT_EQ(record->coins, 105);
}

}  // namespace
