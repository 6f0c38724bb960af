// The shake demo's button: it shakes its shaker with the demo's settings, and the object comes
// back exactly to rest.
#include <gtest/gtest.h>

#include "Tools/Demos/Shaker/DEMO_Shaker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

TEST(ShakerDemo, TheButtonShakesWithTheDemosSettingsAndTheObjectComesBackToRest) {
    engine::World world;
    auto* demo = engine::GameObject::Create("Demo")->AddComponent<Corvane::Widgets::Demo::DEMO_Shaker>();
    demo->Shake();  // no shaker: nothing happens
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->transform()->SetLocalPosition(engine::Vector3(1, 2, 0));
    auto* shaker = panel->AddComponent<Corvane::Shaker>();
    demo->m_Shaker = shaker;
    demo->m_ShakeParameters.Duration = 0.25f;
    demo->m_ShakeParameters.Strength = 10.0f;
    world.RunFrames(1, 1.0f / 64.0f);
    demo->Shake();
    world.RunFrames(4, 1.0f / 64.0f);
    EXPECT_EQ(shaker->ShakesInProgress(), 1);
    EXPECT_NE(panel->transform()->localPosition(), engine::Vector3(1, 2, 0));
    world.RunFrames(20, 1.0f / 64.0f);
    EXPECT_EQ(shaker->ShakesInProgress(), 0);
    EXPECT_EQ(panel->transform()->localPosition(), engine::Vector3(1, 2, 0));
}

}  // namespace
