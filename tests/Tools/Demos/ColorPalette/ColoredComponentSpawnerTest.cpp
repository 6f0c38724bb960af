// The palette demo's spawner: a copy per key press, at the spawner or under the spawn root, and
// nothing without a template.
#include <gtest/gtest.h>

#include "Tools/Demos/ColorPalette/DEMO_ColoredComponentSpawner.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace {

TEST(ColoredComponentSpawner, CopiesAtTheSpawnerOrUnderTheRootAndNothingWithoutATemplate) {
    engine::World world;
    engine::Input::Reset();
    // Queued key events reach the input state only when Poll runs, so the test hooks it into the
    // world's PollInput phase. The subscription is kept in a local to last for all the frames
    // below.
    engine::Subscription poll =
        world.phases().Add(engine::FramePhase::PollInput, [&world] { engine::Input::Poll(world.time().realtime); });
    engine::GameObject* spawnerGo = engine::GameObject::Create("Spawner");
    spawnerGo->transform()->SetPosition(engine::Vector3(1, 2, 3));
    auto* spawner = spawnerGo->AddComponent<DEMO_ColoredComponentSpawner>();
    EXPECT_EQ(spawner->Spawn(), nullptr);  // no template

    engine::GameObject* tile = engine::GameObject::Create("Tile");
    // The template is inactive, yet the copy is expected to be active, so spawning must switch the
    // copy on.
    tile->SetActive(false);
    spawner->m_ObjectToSpawn = tile;
    engine::Input::Queue(engine::InputEvent::Key(engine::InputEvent::Type::KeyDown, engine::KeyCode::Space));
    world.RunFrames(1, 1.0f / 60.0f);
    engine::GameObject* free = spawner->Spawn();
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->activeSelf());
    EXPECT_EQ(free->transform()->parent(), nullptr);
    EXPECT_EQ(free->transform()->position(), engine::Vector3(1, 2, 3));

    engine::GameObject* root = engine::GameObject::Create("Root");
    root->transform()->SetPosition(engine::Vector3(-4, 0, 0));
    spawner->m_SpawnRoot = root->transform();
    engine::GameObject* child = spawner->Spawn();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform()->parent(), root->transform());
    // With a root set, the copy takes the root's position, (-4, 0, 0), and no longer the spawner's
    // (1, 2, 3).
    EXPECT_EQ(child->transform()->position(), engine::Vector3(-4, 0, 0));
    // Copies made before the root was set stay outside it, leaving one child.
    EXPECT_EQ(root->transform()->childCount(), 1);
    // Input state is static and outlives this world, so it is cleared for the next test.
    engine::Input::Reset();
}

}  // namespace
