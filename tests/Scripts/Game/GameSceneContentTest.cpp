// The game scene as content: it loads, wakes up and enters the menu.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Corvane/Modules/CheatMenu/CheatMenuCanvas.h"
#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputRecorderCanvas.h"
#include "Corvane/Widgets/UIAnimations/FollowingHandUI.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/GameTypes.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/GameTemplate/GameType.h"
#include "Scripts/Run/Level/Library.h"
#include "engine/assets/ContentScenes.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "tests/Scripts/Game/PrefsForTest.h"

namespace {

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;

// One test walks the whole startup in order, because each part relies on the one before: types are
// registered, the scene is added and loaded, two frames run, and then the singletons are read. The
// ASSERT checks guard pointers that later lines dereference, so a missing object ends the test
// instead of crashing it.
TEST(GameSceneContent, LoadsAndEntersTheStartingState) {
    // Declared before the world, so it is destroyed after it and still stands while the scene is
    // torn down.
    gametest::PrefsForTest prefs;
    RegisterGameTypes();
    engine::World world;
    auto& content = world.Service<engine::ContentService>();
    content.UseContentRoot("assets");
    // Capturing starts before the scene is added, so complaints from the load itself count as well
    // as those from the frames.
    engine::Log::Capture log;
    ASSERT_GE(engine::ContentScenes::AddScene(world.scenes(), content.assets(), "Game", "Scenes/Game.json"), 0);
    engine::SceneManager::LoadScene("Game");
    world.RunFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
    // No level filter here: any captured entry fails the test and shows its text, which the bare
    // count above cannot do.
    for (const auto& e : log.Entries()) ADD_FAILURE() << e.text;

    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->GetGameType(), nullptr);
    EXPECT_EQ(game->GetGameType()->m_name, "Runner");
    EXPECT_EQ(game->GetGameType()->m_StateManager.Get(), StateManager::Instance());
    EXPECT_EQ(game->GetGameType()->InterfaceManager(), InterfaceManager::Instance());
    EXPECT_EQ(StateManager::Instance()->currentState, State::MENU);
    // Comparing the whole list also proves that the menu was entered exactly once; a repeated
    // entry would give two elements.
    EXPECT_EQ(InterfaceManager::Instance()->m_LoadedStates, std::vector<State>{State::MENU});
    EXPECT_EQ(Run::Library::Instance()->ShowRateDialogDelay, 1.5f);
    // The game's controls are made the only receiver; the recorder panel registers after them.
    ASSERT_NE(Corvane::InputRecorderCanvas::Instance(), nullptr);
    EXPECT_FALSE(Corvane::InputRecorderCanvas::Instance()->IsShown());
    // Vector equality checks order and length too, so the tutorial hand must not be among the
    // receivers yet.
    EXPECT_EQ(
        Corvane::ControlManager::Instance().Controllables(),
        (std::vector<Corvane::IControllable*>{game->m_GameControls.get(), Corvane::InputRecorderCanvas::Instance()}));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("SAVE"));

    // The debug build's cheat menu lists the game's twelve cheats in text order.
    Corvane::CheatMenuCanvas* cheats = Corvane::CheatMenuCanvas::Instance();
    ASSERT_NE(cheats, nullptr);
    std::vector<std::string> rows;
    for (const auto& call : cheats->Methods()) rows.push_back(Corvane::CheatMenuCanvas::GetMethodName(call));
    EXPECT_EQ(rows, (std::vector<std::string>{"Active Following Hand", "Cheats : Show hidden elements",
                                              "Enable ambience sounds", "Go to the end", "Lateral Control Multiplier",
                                              "Select Color Palette", "Set character skin unlock", "Set current level",
                                              "Set keys amount", "Set restart vibration delay", "Set tool skin unlock",
                                              "Set upgrade level"}));
    EXPECT_EQ(cheats->Rows().size(), rows.size());

    // The tutorial hand listens only once its cheat turns it on.
    ASSERT_NE(Corvane::FollowingHandUI::Instance(), nullptr);
    Corvane::FollowingHandUI::ActiveFollowingHand(true);
    const auto& listening = Corvane::ControlManager::Instance().Controllables();
    // The hand is searched for rather than compared by position, so other receivers may stand
    // before or after it.
    EXPECT_NE(std::find(listening.begin(), listening.end(), Corvane::FollowingHandUI::Instance()), listening.end());
    Corvane::FollowingHandUI::ActiveFollowingHand(false);
}

}  // namespace
