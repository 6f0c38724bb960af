#include <gtest/gtest.h>

#include <vector>

#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using Corvane::SpriteBurstSpawner;
using Shares = std::vector<double>;

TEST(SpriteBurstSpawnerTest, SharesAreWholeFromARunningFloorAndAddUpToTheValue) {
    EXPECT_EQ(SpriteBurstSpawner::Shares(3, 10), (Shares{3, 3, 4}));
    EXPECT_EQ(SpriteBurstSpawner::Shares(4, 2), (Shares{0, 1, 0, 1}));
    EXPECT_EQ(SpriteBurstSpawner::Shares(2, 7.5), (Shares{3, 4.5}));
    EXPECT_TRUE(SpriteBurstSpawner::Shares(0, 10).empty());
}

TEST(SpriteBurstSpawnerTest, ArrivalsRaiseEachShareThenAllArrivedOnce) {
    engine::World world;
    auto* spawner = engine::GameObject::Create("Burst")->AddComponent<SpriteBurstSpawner>();
    Shares landed;
    int all = 0;
    auto a = spawner->OnSpriteReachedDestination.Subscribe([&](double s) { landed.push_back(s); });
    auto b = spawner->OnAllSpritesReachedDestination.Subscribe([&] { ++all; });
    spawner->Spawn(3, 10);
    EXPECT_EQ(spawner->RemainingSprites(), 3);
    spawner->ArriveAll();
    EXPECT_EQ(landed, (Shares{3, 3, 4}));
    EXPECT_EQ(all, 1);
    EXPECT_EQ(spawner->RemainingSprites(), 0);
}

}  // namespace
