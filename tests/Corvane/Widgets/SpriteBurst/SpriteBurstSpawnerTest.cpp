/*
 * Launches bursts of pooled sprites towards a counter and checks what each delivers, when it lands
 * and what the spawner reports. A value is split into shares, each sprite flies out, travels to
 * the destination and hands over its share, and the end of a burst raises a second event. The
 * fixture records both events, and the tests advance time in frames of 0.02 s. Travel times vary
 * between sprites, so checks use sorted shares, time margins or a fixed duration.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using Corvane::SpriteBurstSpawner;
using engine::GameObject;
using engine::Vector3;
using Shares = std::vector<double>;

constexpr float kFrame = 0.02f;

struct ShareCase {
    const char* name;
    int amount;
    double value;
    Shares shares;
    // Found by the test framework when it prints a parameter, so a failure shows the case's name.
    friend void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }
};

class ShareSplit : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ShareSplit, SharesAreWholeFromARunningFloorAndAddUpToTheValue) {
    // Shares are differences between floors of the running total. For 10 over 3 the totals 3.33,
    // 6.67 and 10 floor to 3, 6 and 10, giving 3, 3 and 4. For 7.5 over 2 the first share is 3 and
    // the last takes the remaining 4.5.
    const ShareCase& c = GetParam();
    EXPECT_EQ(SpriteBurstSpawner::Shares(c.amount, c.value), c.shares);
}

INSTANTIATE_TEST_SUITE_P(SpriteBurst, ShareSplit,
                         ::testing::Values(ShareCase{"ten_over_three", 3, 10, {3, 3, 4}},
                                           ShareCase{"two_over_four", 4, 2, {0, 1, 0, 1}},
                                           ShareCase{"one_over_one", 1, 1, {1}},
                                           ShareCase{"a_fraction_goes_last", 2, 7.5, {3, 4.5}},
                                           ShareCase{"large", 3, 1e12, {333333333333, 333333333333, 333333333334}},
                                           ShareCase{"none", 0, 10, {}}),
                         [](const auto& c) { return std::string(c.param.name); });

struct SpriteBurstTest : ::testing::Test {
    engine::Log::Capture log;
    engine::World world;
    GameObject* sprite = GameObject::Create("Coin");
    GameObject* counter = GameObject::Create("Counter");
    SpriteBurstSpawner* spawner = nullptr;
    Shares landed;
    int allArrived = 0;
    // Declared last and so destroyed first, before the world and the members that the handlers
    // write to.
    engine::Subscription a, b;

    SpriteBurstTest() {
        engine::Random::InitState(21);
        sprite->SetActive(false);
        counter->transform()->SetPosition(Vector3(600, 1200, 0));
        GameObject* go = GameObject::Create("Burst");
        go->transform()->SetPosition(Vector3(360, 400, 5));
        // Inactive while its fields are set, so the first activation already finds the sprite, the
        // count and the destination.
        go->SetActive(false);
        spawner = go->AddComponent<SpriteBurstSpawner>();
        spawner->m_PooledObject = sprite;
        spawner->m_InitialCount = 4;
        spawner->m_DestinationTransform = counter->transform();
        go->SetActive(true);
        a = spawner->OnSpriteReachedDestination.Subscribe([this](double s) { landed.push_back(s); });
        b = spawner->OnAllSpritesReachedDestination.Subscribe([this] { ++allArrived; });
    }
    // Idle pooled sprites stay under the spawner as inactive children, so only active ones count
    // as flying.
    std::vector<engine::Transform*> Flying() const {
        std::vector<engine::Transform*> out;
        for (engine::Transform* t : spawner->transform()->children())
            if (t->gameObject()->activeSelf()) out.push_back(t);
        return out;
    }
    void Frames(int n) { world.RunFrames(n, kFrame); }
};

TEST_F(SpriteBurstTest, EachSpriteArrivesWithItsShareThenAllArrivedComesOnce) {
    spawner->Spawn(3, 10);
    EXPECT_EQ(Flying().size(), 3u);
    EXPECT_EQ(spawner->RemainingSprites(), 3);
    Frames(40);
    EXPECT_TRUE(landed.empty());  // 0.2 s of burst and at least 1 s of travel
    Frames(40);
    // Travel times differ, so the order of landing is not fixed; sorting leaves only the shares to
    // compare.
    std::sort(landed.begin(), landed.end());
    EXPECT_EQ(landed, (Shares{3, 3, 4}));
    EXPECT_EQ(allArrived, 1);
    EXPECT_TRUE(Flying().empty());
    // All four are back, including the three that flew, so landing returns a sprite to the pool.
    EXPECT_EQ(spawner->pool()->AvailableCount(), 4);

    // Neither zero nor a negative amount may raise an event, not even the one for the end of a
    // burst.
    spawner->Spawn(0, 10);  // nothing at all
    spawner->Spawn(-2, 10);
    Frames(80);
    EXPECT_EQ(landed.size(), 3u);
    EXPECT_EQ(allArrived, 1);
    EXPECT_EQ(spawner->RemainingSprites(), 0);
}

TEST_F(SpriteBurstTest, ABurstLargerThanThePoolGrowsItByOneSpriteAtATime) {
    spawner->Spawn(6, 6);
    EXPECT_EQ(Flying().size(), 6u);
    // Four sprites at the start and two made on demand. Growth in larger steps would leave more
    // than six children.
    EXPECT_EQ(spawner->transform()->childCount(), 6);
    Frames(80);
    EXPECT_EQ(landed.size(), 6u);
    EXPECT_EQ(allArrived, 1);
}

TEST_F(SpriteBurstTest, SpritesLeaveOnTheCallFrameAndReachAMovingCounterExactly) {
    spawner->Spawn(1, 1);
    ASSERT_EQ(Flying().size(), 1u);
    engine::Transform* coin = Flying()[0];
    EXPECT_EQ(coin->position(), Vector3(360, 400, 5));  // placed at the start, then off at once
    Frames(2);
    EXPECT_NE(coin->position(), Vector3(360, 400, 5));
    // 11 frames are 0.22 s, just past the burst of 0.2 s.
    Frames(9);  // the burst is over: at depth 0, within the burst radius
    EXPECT_EQ(coin->position().z, 0.0f);
    EXPECT_LE(Vector3::Distance(coin->position(), Vector3(360, 400, 0)), 100.0f + 1e-3f);

    std::vector<Vector3> path;
    auto landing = spawner->OnSpriteReachedDestination.Subscribe([&](double) { path.push_back(coin->position()); });
    for (int i = 0; i < 70 && path.empty(); ++i) {
        // The counter moves before each frame, so a flight towards its position at launch would
        // miss it. The loop ends with the landing, which leaves the counter where it was at that
        // moment.
        counter->transform()->SetPosition(counter->transform()->position() + Vector3(-3, -2, 0));
        Frames(1);
    }
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0], Vector3(counter->transform()->position().x, counter->transform()->position().y, 0));
}

TEST_F(SpriteBurstTest, TheSwingIsZeroAtBothEndsOfTheTravelAndLargestMidWay) {
    const auto& k = SpriteBurstSpawner::SPREAD_CURVE;
    // No swing at either end means that it shifts neither the start of the travel nor the landing
    // point.
    EXPECT_EQ(k.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(k.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(k.Evaluate(0.5f), 1.0f);
    for (float t : {0.1f, 0.25f, 0.4f, 0.6f, 0.75f, 0.9f}) {
        EXPECT_GT(k.Evaluate(t), 0.0f) << t;
        EXPECT_LT(k.Evaluate(t), 1.0f) << t;
    }
    // Steeper out of the start (2.34) than into the end (-3.82 the other way).
    EXPECT_LT(k.Evaluate(0.05f), k.Evaluate(0.95f));
}

TEST_F(SpriteBurstTest, OnlyTheLatestBurstsLastArrivalRaisesAllArrived) {
    // Equal limits take the randomness out of the travel time, so the landings can be placed in
    // time.
    spawner->m_TravelDurationMin = spawner->m_TravelDurationMax = 1.0f;
    spawner->Spawn(2, 2);
    Frames(30);
    spawner->m_TravelDurationMin = spawner->m_TravelDurationMax = 2.0f;
    spawner->Spawn(3, 30);
    // Three and not five: the count belongs to the latest burst alone.
    EXPECT_EQ(spawner->RemainingSprites(), 3);
    // Now at 1.4 s. The first burst was due at 0.2 + 1 = 1.2 s, the second is due at 0.6 + 0.2 + 2
    // = 2.8 s.
    Frames(40);  // the first burst lands; the second is still on its way
    EXPECT_EQ(landed, (Shares{1, 1}));
    EXPECT_EQ(allArrived, 0);
    EXPECT_EQ(spawner->RemainingSprites(), 3);
    Frames(80);
    EXPECT_EQ(landed.size(), 5u);
    EXPECT_EQ(allArrived, 1);
    EXPECT_EQ(spawner->RemainingSprites(), 0);
}

TEST_F(SpriteBurstTest, ABurstDelayHidesEachSpriteForItsOwnWait) {
    spawner->m_BurstDelay = 0.5f;
    spawner->Spawn(4, 4);
    EXPECT_TRUE(Flying().empty());
    // 0.54 s is past the longest wait of 0.5 s and still too early for any landing.
    Frames(27);
    EXPECT_EQ(Flying().size(), 4u);
    Frames(80);
    EXPECT_EQ(allArrived, 1);
}

TEST_F(SpriteBurstTest, DeactivatingTheSpawnerStopsTheFlightsAndTheirEvents) {
    spawner->Spawn(3, 3);
    Frames(10);
    spawner->gameObject()->SetActive(false);
    // Switched on again at once, so the silence that follows shows that the flights were dropped,
    // not just paused.
    spawner->gameObject()->SetActive(true);
    Frames(80);
    EXPECT_TRUE(landed.empty());
    EXPECT_EQ(allArrived, 0);
}

}  // namespace
