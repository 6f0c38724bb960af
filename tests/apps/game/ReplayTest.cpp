// A level recorded through the recorder panel from touches, then replayed with the game's
// --replay option: the replay plays the level as the recorded touches would at the recorded
// times, including the click on the win screen's claim button.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Corvane/Modules/CheatMenu/CheatMenuCanvas.h"
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputData.h"
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputRecorderController.h"
#include "Corvane/Modules/ControlLibrary/RecordedInputPlaybackController.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Scripts/Game/Frame/Data.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Frame/PlayLog.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "apps/game/GameSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/app/InputScript.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/apps/game/LoadingScreen.h"
#include "tests/support/ScriptedAds.h"

namespace {

namespace fs = std::filesystem;

TEST(GameOptions, TakesReplayAndLeavesTheRest) {
    std::vector<std::string> args{"game", "--headless", "--replay", "a.csv", "--frames", "9"};
    game::GameOptions o;
    std::string error;
    ASSERT_TRUE(game::TakeGameOptions(args, o, error)) << error;
    EXPECT_EQ(o.replayFile, "a.csv");
    EXPECT_EQ(args, (std::vector<std::string>{"game", "--headless", "--frames", "9"}));
    for (std::vector<std::string> bad :
         {std::vector<std::string>{"game", "--replay"}, {"game", "--replay", "--headless"}}) {
        EXPECT_FALSE(game::TakeGameOptions(bad, o, error));
        EXPECT_NE(error.find("--replay"), std::string::npos);
    }
}

class ReplayTest : public ::testing::Test {
protected:
    ReplayTest() {
        // Recordings go to a data folder of the test's own, never the user's.
        fs::remove_all(dataFolder);
        engine::ApplicationConfig config;
        config.version = gametest::kAppVersion;
        config.dataFolder = dataFolder.string();
        engine::Application::Configure(config);
        adtest::ScriptedAds::Reset();
        engine::RegisterRenderTypes();
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
    }
    ~ReplayTest() override {
        fs::remove_all(dataFolder);
        Corvane::RecordedInputPlaybackController::StopSession();
        engine::Graphics::Shutdown();
        adtest::ScriptedAds::Reset();
    }

    static std::vector<fs::path> Recordings() {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(engine::Application::persistentDataPath(), ec))
            if (e.path().filename().string().starts_with("ControlSequence_")) found.push_back(e.path());
        return found;
    }

    // One run of the program from a fresh game: the summary of the levels it closed.
    std::string Run(const engine::InputScript* script, const game::GameOptions& options, int frames) {
        engine::PlayerPrefs::DeleteAll();
        std::string summary;
        {
            const engine::AppSetup setup = game::MakeGameSetup(options);
            engine::AppWorld app;
            setup.buildScene(app.world());
            const PlayLog& played = app.world().Service<PlayLog>();
            while (app.frames() < frames) app.RunFrame(script);
            app.world().Quit();
            summary = played.Summary();
        }
        engine::PlayerPrefs::Close();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
        return summary;
    }

    gametest::PrefsForTest prefs;
    fs::path dataFolder = fs::temp_directory_path() / ("replaytest_" + std::to_string(::getpid()));
    engine::Log::Capture log;
};

TEST_F(ReplayTest, ARecordedLevelReplaysAsItsTouchesAtTheRecordedTimes) {
    engine::InputScript record;
    std::string error;
    ASSERT_TRUE(record.Load("apps/game/scripts/record-one-level.txt", error)) << error;
    const std::string recorded = Run(&record, {}, 2160 + gamestart::kLoadingFrames);
    const engine::InputScript consent = gamestart::ScriptWithConsent();  // the consent touches alone
    EXPECT_TRUE(recorded.starts_with("levels: 1 won")) << recorded;

    const std::vector<fs::path> files = Recordings();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].filename().string().starts_with("ControlSequence_global_levelone_"));
    std::ifstream in(files[0]);
    std::stringstream text;
    text << in.rdbuf();
    const auto records = Corvane::InputRecorderController::ReadSequenceText(text.str(), "recording");
    ASSERT_GT(records.size(), 40u);
    // The panel's own buttons are not in it: the first press is the menu's tap, the last the claim.
    const auto press = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.Event == 2; });
    ASSERT_NE(press, records.end());
    EXPECT_EQ(press->Position.Y, 640.0f);
    const auto lastPress = std::find_if(records.rbegin(), records.rend(), [](const auto& r) { return r.Event == 2; });
    EXPECT_TRUE(lastPress->OnUI);

    // The same touches as a script at the frames of their timestamps, from the game scene's first
    // frame, where the replay starts.
    std::string touches;
    for (const Corvane::InputData& r : records) {
        if (r.Event == 0) continue;  // holds are the device's own between a press and a release
        const int frame = static_cast<int>(std::lround(r.Timestamp * 60.0f));
        if (frame < 1) continue;  // the release of the panel's record button
        const int programFrame = frame + gamestart::kFirstGameFrame;
        const char* kind = r.Event == 1 ? "move" : r.Event == 2 ? "down" : "up";
        touches += std::to_string(programFrame) + " " + kind + " " + std::to_string(r.Id) + " " +
                   std::to_string(r.Position.X) + " " + std::to_string(r.Position.Y) + "\n";
    }
    const engine::InputScript same = gamestart::ScriptWithConsent(touches);
    const std::string live = Run(&same, {}, 1960 + gamestart::kFirstGameFrame);
    ASSERT_TRUE(live.starts_with("levels: 1 won")) << live;

    game::GameOptions replay;
    replay.replayFile = files[0].string();
    EXPECT_EQ(Run(&consent, replay, 1960 + gamestart::kFirstGameFrame), live);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The cheat menu as a player uses it: the invisible corner button, the stepper, SET and CLOSE.
TEST_F(ReplayTest, TheCheatMenuSetsTheLevelFromTouches) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load("apps/game/scripts/cheat-level.txt", error)) << error;
    engine::PlayerPrefs::DeleteAll();
    {
        const engine::AppSetup setup = game::MakeGameSetup();
        engine::AppWorld app;
        setup.buildScene(app.world());
        bool opened = false;
        while (app.frames() < 120 + gamestart::kLoadingFrames) {
            app.RunFrame(&script);
            if (const Corvane::CheatMenuCanvas* menu = Corvane::CheatMenuCanvas::Instance())
                opened = opened || menu->IsOpen();
        }
        EXPECT_TRUE(opened);
        ASSERT_NE(Corvane::CheatMenuCanvas::Instance(), nullptr);
        EXPECT_FALSE(Corvane::CheatMenuCanvas::Instance()->IsOpen());
        ASSERT_NE(Run::LevelManager::Instance(), nullptr);
        ASSERT_NE(GameManager::Instance(), nullptr);
        EXPECT_EQ(GameManager::Instance()->data->level, 2);         // level 3
        EXPECT_EQ(Run::LevelManager::Instance()->LevelIndex(), 3);  // the level built, by its number
        app.world().Quit();
    }
    engine::PlayerPrefs::Close();
    Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
