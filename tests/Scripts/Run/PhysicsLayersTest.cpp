// The physics layer settings: names and ignored pairs reach the world's matrix when the setup
// wakes up; a layer outside 0-31 is a content error that skips only its own entry.
#include <gtest/gtest.h>

#include "Scripts/Run/Level/PhysicsLayerSettings.h"
#include "Scripts/Run/RunTypes.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/World.h"

namespace {

using Run::PhysicsLayerSettings;

TEST(PhysicsLayers, TheSetupAppliesItsSettingsAndSkipsBadEntries) {
    Run::RegisterRunTypes();
    engine::World world;
    engine::Log::Capture log;
    auto settings = engine::ScriptableObject::CreateInstance<PhysicsLayerSettings>();
    settings->m_Layers = {{10, "CuttingTool"}, {40, "Nowhere"}};
    settings->m_IgnoredCollisions = {{10, 12}, {10, -1}, {11, 13}};
    engine::GameObject* go = engine::GameObject::Create("Layers");
    go->SetActive(false);
    go->AddComponent<Run::PhysicsLayerSetup>()->m_Settings = settings.get();
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(10, 12));
    go->SetActive(true);

    EXPECT_EQ(engine::LayerMask::NameToLayer("CuttingTool"), 10);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(12, 10));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(11, 13));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(10, 11));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);  // layer 40 and layer -1

    // Without settings nothing changes, and the scene says so.
    log.Clear();
    engine::GameObject::Create("Empty")->AddComponent<Run::PhysicsLayerSetup>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    engine::LayerMask::ResetLayerNames();
}

}  // namespace
