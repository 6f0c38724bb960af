// Scene "template-runner" as a player plays it: a tap starts the runner, a swipe moves its pawn,
// the finish line's confetti and the win screen, NEXT to the second level, and the sample record
// stored as <Data> under "SAVE" of the scene's own preferences.
#include <gtest/gtest.h>
#include <string>

#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/Snippets/GameManager.h"
#include "Scripts/GameTemplate/Snippets/LevelManager.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/RunnerTemplate/RunnerBehaviour.h"
#include "apps/demos/DemoSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::InputEvent;
using Hollowmere::GameTemplate::State;

// Plays the scene from an empty saved game. Touches are only queued, so each step needs frames run
// after it before its effect can be checked.
class TemplateRunnerScene : public ::testing::Test {
protected:
    TemplateRunnerScene() {
        // The scene's own folder of preferences: a fresh saved game.
        engine::PlayerPrefs::UseFolder(engine::Application::persistentDataPath() + "/template-runner");
        // DeleteAll must follow UseFolder, or it would empty whichever store was selected before.
        // Clearing the record's static instance as well keeps an earlier test's progress from
        // surviving in memory.
        engine::PlayerPrefs::DeleteAll();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Input::Reset();
        demos::MakeDemoSetup("template-runner").buildScene(app.world());
        // The managers are fetched through their static instances, so the scene gets two frames to
        // come up first.
        Run(2);
        game = Hollowmere::GameTemplate::Snippets::GameManager::Instance();
        levels = Hollowmere::GameTemplate::Snippets::LevelManager::Instance();
    }
    // The world quits before the preferences are deleted, because a record stored while quitting
    // would otherwise be left for the next run. After a test that has already quit the world, this
    // is a second Quit.
    ~TemplateRunnerScene() override {
        engine::Input::Reset();
        app.world().Quit();
        engine::Graphics::Shutdown();
        engine::PlayerPrefs::DeleteAll();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) app.RunFrame();
    }
    void Touch(InputEvent::Type type, float x, float y) {
        engine::Input::Queue(InputEvent::Touch(type, 0, engine::Vector2(x, y)));
    }
    // Down and up are two frames apart and two more follow, so a tap advances the game by four
    // frames.
    void Tap(float x, float y) {
        Touch(InputEvent::Type::TouchDown, x, y);
        Run(2);
        Touch(InputEvent::Type::TouchUp, x, y);
        Run(2);
    }
    State Current() const { return Hollowmere::GameTemplate::StateManager::Instance()->currentState; }
    std::string Label(const char* path) const { return GameObject::Find(path)->GetComponent<engine::Text>()->text(); }
    // Looked up afresh on each call because NEXT replaces the level, and a kept pointer would
    // still refer to the old level's runner. Gives null when no level is placed.
    Hollowmere::RunnerTemplate::RunnerBehaviour* Runner() const {
        GameObject* level = levels->CurrentLevel();
        return level ? level->GetComponentInChildren<Hollowmere::RunnerTemplate::RunnerBehaviour>() : nullptr;
    }

    engine::Log::Capture log;
    engine::AppWorld app;
    Hollowmere::GameTemplate::Snippets::GameManager* game = nullptr;
    Hollowmere::GameTemplate::Snippets::LevelManager* levels = nullptr;
};

TEST_F(TemplateRunnerScene, ATapStartsASwipeSteersTheFinishWinsAndNextPlacesTheOtherLevel) {
    ASSERT_TRUE(game && levels);
    Run(20);
    EXPECT_EQ(Current(), State::MENU);
    EXPECT_EQ(levels->CurrentLevel()->name(), "TemplateLevel1(Clone)");
    EXPECT_EQ(Label("Canvas/Level/Label"), "LEVEL 1");

    Tap(360, 640);
    EXPECT_EQ(Current(), State::INGAME);
    // Down, move and up each get their own frame, so the drag is seen as movement between frames.
    // The finger goes from x 360 to 260, and those 100 pixels to the left must leave the pawn at
    // local x -1.
    Touch(InputEvent::Type::TouchDown, 360, 700);
    Run(1);
    Touch(InputEvent::Type::TouchMove, 260, 700);
    Run(1);
    Touch(InputEvent::Type::TouchUp, 260, 700);
    Run(1);
    EXPECT_FLOAT_EQ(Runner()->RunnerPawn()->transform()->localPosition().x, -1.0f);

    // The run to the finish has no fixed length here, so it is polled for up to 900 frames. The
    // assert then stops the test, since the checks below mean nothing without a win.
    for (int i = 0; i < 900 && Current() != State::WIN; ++i) Run(1);
    ASSERT_EQ(Current(), State::WIN);
    EXPECT_TRUE(GameObject::Find("Levels/TemplateLevel1(Clone)/FinishLine/Confetti")->activeSelf());
    EXPECT_FALSE(Runner()->IsRunning());
    // The stored level counts from zero: it is 1 after the first win, while the label for the next
    // level reads "LEVEL 2".
    EXPECT_EQ(game->data->level, 1);
    EXPECT_GE(game->data->coins, 100);
    Run(90);
    EXPECT_TRUE(GameObject::Find("Canvas/Win")->activeSelf());

    Tap(360, 420);  // NEXT
    EXPECT_EQ(Current(), State::MENU);
    EXPECT_EQ(levels->CurrentLevel()->name(), "TemplateLevel2(Clone)");
    EXPECT_EQ(Label("Canvas/Level/Label"), "LEVEL 2");

    // The world has to quit before the text is read, so that the check covers what a closed game
    // leaves behind. Only fragments of the record are compared, and the whole text is printed if
    // one is absent.
    app.world().Quit();
    const std::string saved = engine::PlayerPrefs::GetString("SAVE");
    EXPECT_NE(saved.find("<Data xmlns"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<level>1</level>"), std::string::npos) << saved;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
