// The sprite-burst demo's counter: each arrival adds its share, and the label ends exactly on the
// sum of every share, with its scale back at one.
#include <gtest/gtest.h>

#include "Tools/Demos/SpriteBurst/SpriteBurstDemo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace {

TEST(SpriteBurstDemo, TheMoneyLabelEndsOnTheSumOfAllShares) {
    engine::World world;
    engine::GameObject* label = engine::GameObject::Create("Money");
    label->AddComponent<engine::RectTransform>();
    label->AddComponent<engine::Text>();
    auto* money = label->AddComponent<Corvane::CountingText>();
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<Corvane::SpriteBurstSpawner>();
    auto* demo = engine::GameObject::Create("Demo")->AddComponent<Corvane::Widgets::Demo::SpriteBurstDemo>();
    demo->m_Spawner = spawner;
    demo->m_Money = money;
    // The demo gets a frame to start before any arrival is sent; the label is at 0 by then.
    world.RunFrames(1, 1.0f / 64.0f);
    EXPECT_EQ(money->Value(), 0.0);
    // The first burst's shares arrive two frames apart, so a new one can come in while the label
    // is still counting towards the last total.
    for (double share : Corvane::SpriteBurstSpawner::Shares(3, 10)) {
        spawner->OnSpriteReachedDestination.Invoke(share);
        world.RunFrames(2, 1.0f / 64.0f);
    }
    // The second burst arrives with no frame in between. Every share must still be added: 10 + 7 =
    // 17.
    for (double share : Corvane::SpriteBurstSpawner::Shares(4, 7)) spawner->OnSpriteReachedDestination.Invoke(share);
    // About 0.31 s without arrivals, enough for the count to end on the exact total and for the
    // label's scale to return to one.
    world.RunFrames(20, 1.0f / 64.0f);
    EXPECT_EQ(demo->MoneyCount(), 17.0);
    EXPECT_EQ(money->Value(), 17.0);
    EXPECT_NEAR(label->transform()->localScale().x, 1.0f, 1e-4f);
}

}  // namespace
