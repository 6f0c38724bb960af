/*
 * Sends bursts of coins from a start point to a holder and checks how many appear, where they
 * start and that they vanish on arrival. The fixture wires one instantiator to bare scene objects.
 * Bursts clone the template under the UI object, so the tests find coins there by the clones' name
 * and step the world by hand to let them fly.
 */
#include <gtest/gtest.h>

#include "Scripts/CoinWidgets/CoinInstantiator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;

struct CoinInstantiatorTest : ::testing::Test {
    // Declared first so that the world exists before the member initialisers below create objects,
    // and is destroyed after the other members.
    engine::World world;
    GameObject* ui = GameObject::CreateWith<RectTransform>("UI");
    GameObject* holder = GameObject::CreateWith<RectTransform>("Holder", ui->transform());
    GameObject* from = GameObject::CreateWith<RectTransform>("From", ui->transform());
    GameObject* mover = GameObject::CreateWith<RectTransform>("Mover", ui->transform());
    GameObject* coin = GameObject::CreateWith<RectTransform>("Coin");
    CoinInstantiator* burst = GameObject::Create("Instantiator")->AddComponent<CoinInstantiator>();

    CoinInstantiatorTest() {
        holder->transform()->SetPosition({50, 300, 0});
        from->transform()->SetPosition({7, 8, 0});
        burst->m_UIHolder = holder;
        burst->m_Instanciator = from;
        burst->m_ObjectInstantiator = mover;
        burst->m_ObjectTemplate = coin;
    }
    // Counts clones only: the template is named "Coin" and does not hang under the UI object.
    int Coins() const {
        int n = 0;
        for (engine::Transform* child : ui->transform()->children()) n += child->gameObject()->name() == "Coin(Clone)";
        return n;
    }
};

TEST_F(CoinInstantiatorTest, ShowsOneCoinPerTenUpToTheMaximumUnlessEveryOneIsShown) {
    struct Case {
        int picked;
        bool every;
        int shown;
    };
    // 35 / 10 gives 3, 9 / 10 gives 0, and 2000 / 10 = 200 is cut to 100. With every coin shown,
    // 35 stays 35.
    const Case cases[] = {{35, false, 3}, {9, false, 0}, {2000, false, 100}, {35, true, 35}};
    for (const Case& c : cases) {
        burst->m_DisplayEveryObject = c.every;
        EXPECT_EQ(burst->DisplayedCount(c.picked), c.shown);
        // No frame runs between the cases, so earlier coins are still there and only the
        // difference counts.
        const int before = Coins();
        burst->InstantiateObject(c.picked, nullptr);
        EXPECT_EQ(Coins() - before, c.shown) << c.picked;
    }
}

TEST_F(CoinInstantiatorTest, CoinsStartAtTheOriginAndAreGoneOnceTheyReachTheHolder) {
    burst->InstantiateObject(30, nullptr);
    EXPECT_EQ(mover->transform()->position(), Vector3(7, 8, 0));
    for (engine::Transform* child : ui->transform()->children())
        if (child->gameObject()->name() == "Coin(Clone)") {
            EXPECT_EQ(child->position(), Vector3(7, 8, 0));
        }
    // After 0.2 s the 30 / 10 = 3 coins are still under way.
    world.RunFrames(10, 0.02f);
    EXPECT_EQ(Coins(), 3);
    world.RunFrames(100, 0.02f);  // pop, scatter, stagger and a one-second flight
    EXPECT_EQ(Coins(), 0);
}

TEST_F(CoinInstantiatorTest, AWorldOriginIsProjectedByTheMainCamera) {
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    GameObject* pickup = GameObject::Create("Pickup");
    pickup->transform()->SetPosition({1, 2, 10});
    // Without this, a single coin would show 1 / 10 = 0 sprites and leave nothing to look at.
    burst->m_DisplayEveryObject = true;
    burst->InstantiateObject(1, pickup);
    engine::Transform* spawned = nullptr;
    for (engine::Transform* child : ui->transform()->children())
        if (child->gameObject()->name() == "Coin(Clone)") spawned = child;
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->position(), camera->WorldToScreenPoint({1, 2, 10}));
}

}  // namespace
