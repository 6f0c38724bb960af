/*
 * Checks the label that shows the coin balance: how it starts, counts up or drops when the balance
 * changes, and punches its icon when a burst sprite lands. The balance lives in a shared record
 * that the fixture installs and the Coins calls change. Tests step frames of 0.01 s and compare
 * the sequence of texts seen, so the expected lists depend on that step.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "Scripts/CoinWidgets/CoinText.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using Hollowmere::GameTemplate::SaveSystem::BaseData;
using Texts = std::vector<std::string>;

struct CoinTextTest : ::testing::Test {
    engine::World world;
    std::shared_ptr<BaseData> record = std::make_shared<BaseData>();
    GameObject* labelObject = GameObject::CreateWith<engine::RectTransform>("Label");
    engine::Text* text = labelObject->AddComponent<engine::Text>();
    engine::Image* icon = GameObject::CreateWith<engine::RectTransform>("Icon")->AddComponent<engine::Image>();
    Corvane::SpriteBurstSpawner* burst = MakeBurst();
    CoinText* label = labelObject->AddComponent<CoinText>();

    CoinTextTest() {
        record->coins = 13;
        BaseData::SetInstance(record);
        icon->transform()->SetLocalScale({2, 2, 2});
        label->m_CoinImage = icon;
        label->m_SpriteBurstSpawner = burst;
        text->SetText("something");
    }
    // The instance is static and outlives the fixture, so it is cleared to keep this record out of
    // the next test.
    ~CoinTextTest() override { BaseData::SetInstance(nullptr); }

    static Corvane::SpriteBurstSpawner* MakeBurst() {
        GameObject* sprite = GameObject::Create("CoinSprite");
        sprite->SetActive(false);
        GameObject* go = GameObject::Create("Burst");
        // Kept inactive until the pooled sprite is assigned, so the spawner does not wake without
        // it.
        go->SetActive(false);
        auto* spawner = go->AddComponent<Corvane::SpriteBurstSpawner>();
        spawner->m_PooledObject = sprite;
        go->SetActive(true);
        return spawner;
    }

    // Every label text seen, one frame of 0.01 s at a time, without repeats.
    Texts Watch(int frames) {
        Texts seen;
        for (int i = 0; i < frames; ++i) {
            world.RunFrames(1, 0.01f);
            if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
        }
        return seen;
    }
};

TEST_F(CoinTextTest, StartsEmptyThenShowsTheBalance) {
    world.RunFrames(1, 0.01f);
    EXPECT_EQ(text->text(), "");
    world.RunFrames(1, 0.01f);
    EXPECT_EQ(text->text(), "13");
}

TEST_F(CoinTextTest, CountsUpOneCoinAtATimeAfterTheWaitAndDropsAtOnce) {
    Watch(3);
    text->SetText("10");
    Coins::SetCoins(13);
    // Nine frames make 0.09 s, just short of the wait. Each Watch starts a fresh list, so the text
    // already on show comes first.
    EXPECT_EQ(Watch(9), Texts{"10"});  // the 0.1 s wait
    EXPECT_EQ(Watch(6), (Texts{"10", "11", "12", "13"}));

    Coins::SetCoins(5);
    // Going down shows no steps between 13 and 5.
    EXPECT_EQ(Watch(12), (Texts{"13", "5"}));

    // A label that reads as no number is set to the balance.
    text->SetText("abc");
    Coins::Gain(2);
    EXPECT_EQ(Watch(12), (Texts{"abc", "7"}));
}

TEST_F(CoinTextTest, ALandedSpritePunchesTheIconAroundItsRestingScale) {
    world.RunFrames(1, 0.01f);
    EXPECT_EQ(label->m_Scale, engine::Vector3(2, 2, 2));
    // The label has already noted 2 as the resting scale, so reading 2 at the landing proves that
    // it resets the icon and does not punch from 9.
    icon->transform()->SetLocalScale({9, 9, 9});
    // The scale as the sprite lands, just after the label heard of it.
    std::vector<engine::Vector3> atLanding;
    // Subscribed after the frame in which the label starts, so this handler runs after the label's
    // own.
    auto landing = burst->OnSpriteReachedDestination.Subscribe(
        [&](double) { atLanding.push_back(icon->transform()->localScale()); });
    burst->Spawn(1, 5);
    // The limit of 200 frames, 2 s, makes a burst that never lands fail below instead of looping
    // forever.
    for (int i = 0; i < 200 && atLanding.empty(); ++i) world.RunFrames(1, 0.01f);
    ASSERT_EQ(atLanding.size(), 1u);
    EXPECT_EQ(atLanding[0], engine::Vector3(2, 2, 2));
    world.RunFrames(3, 0.01f);
    EXPECT_NE(icon->transform()->localScale(), engine::Vector3(2, 2, 2));
    world.RunFrames(30, 0.01f);
    EXPECT_EQ(icon->transform()->localScale(), engine::Vector3(2, 2, 2));
}

}  // namespace
