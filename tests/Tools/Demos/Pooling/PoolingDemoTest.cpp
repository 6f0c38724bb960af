// The object-pool demo: each key press takes one object to a random point of the square at
// z = 1, and each goes back a second after its own press.
#include <cmath>
#include <gtest/gtest.h>

#include "Tools/Demos/Pooling/DEMO_ObjectPool.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using Corvane::ObjectPool;
using Corvane::Pooling::Demo::DEMO_ObjectPool;

TEST(ObjectPoolDemo, FiveQuickPressesShowFiveObjectsEachBackASecondAfterItsPress) {
    engine::World world;
    engine::Input::Reset();
    engine::Subscription poll =
        world.phases().Add(engine::FramePhase::PollInput, [&world] { engine::Input::Poll(world.time().realtime); });
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->SetActive(false);
    engine::GameObject* go = engine::GameObject::Create("Pool");
    go->SetActive(false);
    auto* pool = go->AddComponent<ObjectPool>();
    pool->m_PooledObject = ball;
    pool->m_InitialCount = 2;
    auto* demo = go->AddComponent<DEMO_ObjectPool>();
    demo->m_Pool = pool;
    go->SetActive(true);
    constexpr float kFrame = 1.0f / 64.0f;
    world.RunFrames(1, kFrame);
    for (int press = 0; press < 5; ++press) {
        engine::Input::Queue(engine::InputEvent::Key(engine::InputEvent::Type::KeyDown, engine::KeyCode::Space));
        world.RunFrames(1, kFrame);
        engine::Input::Queue(engine::InputEvent::Key(engine::InputEvent::Type::KeyUp, engine::KeyCode::Space));
        world.RunFrames(7, kFrame);  // an eighth of a second between presses
    }
    EXPECT_EQ(pool->BusyCount(), 5);          // the pool grew past its two
    world.RunFrames(64 - 5 * 8 + 2, kFrame);  // just past a second after the first press
    EXPECT_EQ(pool->BusyCount(), 4);
    world.RunFrames(4 * 8, kFrame);
    EXPECT_EQ(pool->BusyCount(), 0);
    engine::Input::Reset();
}

TEST(ObjectPoolDemo, TakenObjectsLandInTheSquareAtDepthOne) {
    engine::World world;
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->SetActive(false);
    engine::GameObject* go = engine::GameObject::Create("Pool");
    auto* pool = go->AddComponent<ObjectPool>();
    pool->m_PooledObject = ball;
    pool->m_InitialCount = 1;
    auto* demo = go->AddComponent<DEMO_ObjectPool>();
    demo->m_Pool = pool;
    world.RunFrames(1, 1.0f / 60.0f);
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* o = demo->TakeOne();
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeSelf());
        const engine::Vector3 p = o->transform()->position();
        EXPECT_LE(std::fabs(p.x), 5.0f);
        EXPECT_LE(std::fabs(p.y), 5.0f);
        EXPECT_EQ(p.z, 1.0f);
    }
    EXPECT_EQ(pool->BusyCount(), 20);
}

}  // namespace
