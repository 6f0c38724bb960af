/*
 * Loads scenes and resources from a small content folder through the fixture's own world. The
 * scene list has to be added before a scene can be loaded by name, and the tests then run frames
 * to let the load finish before they look at the result. The journal of the test components shows
 * which Awake calls ran and what they saw.
 */
#include <gtest/gtest.h>

#include "engine/assets/ContentScenes.h"
#include "engine/assets/ContentService.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/engine/assets/ContentComponents.h"

namespace {

using namespace engine;
using contenttest::Journal;
using contenttest::Spinner;

class ContentScenesTest : public ::testing::Test {
protected:
    // The types are registered before any content is read, and the journal is emptied because it
    // outlives each test. The content root is a relative path, so the tests depend on the
    // directory they are started from.
    void SetUp() override {
        contenttest::RegisterContentComponents();
        Journal().clear();
        content().UseContentRoot("tests/data/assets/content");
    }
    ContentService& content() { return world.Service<ContentService>(); }

    World world;
};

TEST_F(ContentScenesTest, SceneListAndLoadByName) {
    EXPECT_EQ(ContentScenes::AddSceneList(world.scenes(), content().assets()), 3);
    // A scene's build index is its place in the list, counted from 0.
    EXPECT_EQ(world.scenes().BuildIndexOf("Start"), 0);
    EXPECT_EQ(world.scenes().BuildIndexOf("Level"), 1);

    SceneManager::LoadScene("Level");
    world.RunFrames(1, 0.02f);
    Scene* level = SceneManager::GetActiveScene();
    ASSERT_EQ(level->name(), "Level");
    ASSERT_EQ(level->rootCount(), 2);
    GameObject* player = level->roots()[0];
    GameObject* track = level->roots()[1];
    EXPECT_EQ(track->name(), "Track");
    // The position was set in the scene itself or its prefab and must be in place after one frame.
    EXPECT_EQ(track->transform()->position(), Vector3(0, 0, 20));
    // A reference across roots, into the nested prefab instance.
    EXPECT_EQ(player->GetComponent<Spinner>()->m_Target.Get(), track->transform()->Find("Blade"));
    EXPECT_EQ(track->GetComponent<Spinner>()->m_Target.Get(), track->transform()->Find("Blade"));
    // Every Awake of the load saw its fields; none came before the tree was complete.
    ASSERT_FALSE(Journal().empty());
    // Player is the first root and its target lies under Track, the second. That the target is
    // already known in the very first Awake means Track had been built by then, so references
    // across roots are resolved before any Awake runs.
    EXPECT_EQ(Journal().front(), "Player.Awake speed=3 target=other-tree");
}

TEST_F(ContentScenesTest, AsyncLoadHoldsAtNinetyPercent) {
    ContentScenes::AddSceneList(world.scenes(), content().assets());
    auto op = SceneManager::LoadSceneAsync("Start", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    // Holds the scene back just before activation; the frames that follow may finish the loading
    // but not the switch.
    op->SetAllowSceneActivation(false);
    world.RunFrames(3, 0.02f);
    // 0.9 is the value progress rests at while activation is held, so code waiting for 1.0 would
    // wait forever unless it allows activation.
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    // Awake belongs to activation, so nothing may have run yet although the loading is as far as
    // it can get.
    EXPECT_TRUE(Journal().empty());
    op->SetAllowSceneActivation(true);
    world.RunFrames(2, 0.02f);
    EXPECT_TRUE(op->isDone());
    ASSERT_NE(SceneManager::GetSceneByName("Start"), nullptr);
    // Exactly one line: Awake ran once, with the default speed, and the missing target suffix
    // shows that the reference is empty.
    EXPECT_EQ(Journal(), std::vector<std::string>{"Menu.Awake speed=1"});
}

TEST_F(ContentScenesTest, MissingSceneFileGivesAnEmptySceneAndAnError) {
    ContentScenes::AddSceneList(world.scenes(), content().assets());
    // The capture has to exist before the load, as it sees only what is logged during its
    // lifetime.
    Log::Capture capture;
    SceneManager::LoadScene("Missing");
    world.RunFrames(1, 0.02f);
    // The scene becomes active even without its file, so code that runs after the load still finds
    // a valid, empty scene under the name it asked for.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Missing");
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Scenes/Missing.json"));
}

TEST_F(ContentScenesTest, ResourcesLoadAsyncCompletesOverFrames) {
    auto request = Resources::LoadAsync("Prefabs/Tree");
    // The request is not done in the frame that made it, so callers must be ready to wait at least
    // one.
    EXPECT_FALSE(request->isDone());
    world.RunFrames(1, 0.02f);
    EXPECT_TRUE(request->isDone());
    // Both ways of loading lead to the same object and not to two copies.
    EXPECT_EQ(request->As<GameObject>(), Resources::Load<GameObject>("Prefabs/Tree"));
}

}  // namespace
