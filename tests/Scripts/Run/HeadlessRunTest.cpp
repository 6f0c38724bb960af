// The first hand-made level played from the game scene's content with a scripted drag: the
// runner starts with the run, the tool cuts grass and grows, the camera follows, and (with an
// offscreen GL context) a screenshot is taken while the trail target holds the cut trail. Played
// on, the runner crosses the finish line, flies the end flight over the runway and wins on the
// tile it lands on; a second screenshot shows the runway.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/GameTypes.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Camera/CameraManager.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Effects/RenderTextureManager.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "engine/assets/ContentScenes.h"
#include "engine/assets/ContentService.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "tests/Scripts/Game/PrefsForTest.h"

namespace {

using engine::InputEvent;
using engine::Vector2;

constexpr int kWidth = 180;
constexpr int kHeight = 320;
constexpr float kFrame = 1.0f / 60.0f;

struct Outcome {
    int bladeValue = 0;
    float runnerX = 0.0f;
    float runnerZ = 0.0f;
    float cameraX = 0.0f;
    int trailPixels = -1;  // -1 without a GL context
    engine::PixelBuffer shot;
    // Played on to the end (toTheWin).
    bool crossedFinishLine = false;
    bool won = false;
    int winCalls = 0;
    int finishValue = -1;
    int tile = -1;
    float multiplier = 0.0f;
    int winCoins = 0;
    float landedZ = 0.0f;
    engine::PixelBuffer runwayShot;
};

engine::PixelBuffer ReadScreen() {
    engine::Texture2D read(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
    engine::RenderTexture::SetActive(nullptr);
    read.ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
    return read.pixels();
}

// Plays the run: menu, level built, run started, then a drag to the left held for a while and
// one back to the right; with toTheWin, on without a touch until the level is won or lost.
Outcome PlayFirstLevel(bool withGl, bool toTheWin = false) {
    Outcome out;
    gametest::PrefsForTest prefs;
    RegisterGameTypes();
    engine::Input::Reset();
    engine::Screen::SetSize(kWidth, kHeight);
    engine::Screen::SetDpi(160.0f);
    engine::World world;
    engine::Subscription poll = world.phases().Add(
        engine::FramePhase::PollInput, [] { engine::Input::Poll(engine::Time::realtimeSinceStartupAsDouble()); });
    auto& content = world.Service<engine::ContentService>();
    content.UseContentRoot("assets");
    EXPECT_GE(engine::ContentScenes::AddScene(world.scenes(), content.assets(), "Game", "Scenes/Game.json"), 0);
    engine::SceneManager::LoadScene("Game");
    world.RunFrames(3, kFrame);
    if (!Run::LevelManager::Instance() || !GameManager::Instance()) {
        ADD_FAILURE() << "the game scene did not load (is the working directory the project root?)";
        return out;
    }
    EXPECT_NE(Run::LevelManager::Instance()->CurrentLevelInfo(), nullptr);

    GameManager::Instance()->InGame();
    auto touch = [](InputEvent::Type type, Vector2 p) { engine::Input::Queue(InputEvent::Touch(type, 0, p)); };
    world.RunFrames(30, kFrame);
    Vector2 finger(kWidth / 2.0f, kHeight / 3.0f);
    touch(InputEvent::Type::TouchDown, finger);
    world.RunFrames(2, kFrame);
    for (int i = 0; i < 10; ++i) {
        finger.x -= 4.0f;
        touch(InputEvent::Type::TouchMove, finger);
        world.RunFrames(1, kFrame);
    }
    world.RunFrames(90, kFrame);
    for (int i = 0; i < 20; ++i) {
        finger.x += 4.0f;
        touch(InputEvent::Type::TouchMove, finger);
        world.RunFrames(1, kFrame);
    }
    world.RunFrames(30, kFrame);
    touch(InputEvent::Type::TouchUp, finger);
    world.RunFrames(2, kFrame);

    const Run::CharacterModel* character = Run::CharacterModel::Instance();
    out.bladeValue = character->GetCuttingObjectBehaviour()->m_BladeValue;
    out.runnerX = character->transform()->position().x;
    out.runnerZ = character->transform()->position().z;
    out.cameraX = Run::CameraManager::Instance()->transform()->position().x;
    if (withGl) {
        out.shot = ReadScreen();
        engine::RenderTexture* trail = Run::RenderTextureManager::Instance()->RenderTexture();
        const engine::PixelBuffer& marks = trail->ReadCpu();
        out.trailPixels = 0;
        for (int y = 0; y < marks.height(); y += 4)
            for (int x = 0; x < marks.width(); x += 4) out.trailPixels += marks.Get(x, y).r > 0.5f;
        engine::Graphics::EndFrame();
    }
    if (toTheWin) {
        using Hollowmere::GameTemplate::State;
        GameManager* game = GameManager::Instance();
        engine::Subscription wins = game->onWin.Subscribe([&out] { ++out.winCalls; });
        const auto* states = Hollowmere::GameTemplate::StateManager::Instance();
        for (int frame = 0; frame < 60 * 20 && states->currentState == State::INGAME; ++frame)
            world.RunFrames(1, kFrame);
        // The camera settles over the tile, the landing burst flies.
        world.RunFrames(20, kFrame);
        const Run::LevelManager* levels = Run::LevelManager::Instance();
        const Run::MultiplierManager* runway = Run::MultiplierManager::Instance();
        out.crossedFinishLine = levels->CharacterReachFinishLine();
        out.won = states->currentState == State::WIN;
        out.finishValue = character->GetCuttingObjectBehaviour()->BladeValueInFinishLine();
        out.tile = runway ? runway->MultiplierReachedIndex() : -1;
        out.multiplier = runway ? runway->MultiplierReached() : 0.0f;
        out.winCoins = levels->GetLevelWinCoins(false);
        out.landedZ = character->transform()->position().z;
        if (withGl) {
            out.runwayShot = ReadScreen();
            engine::Graphics::EndFrame();
        }
    }
    engine::Input::Reset();
    return out;
}

TEST(HeadlessRun, TheScriptedDragCutsGrassAndGrowsTheBlade) {
    const Outcome out = PlayFirstLevel(false);
    EXPECT_GT(out.runnerZ, 15.0f);  // well into the grass piece
    EXPECT_GT(out.bladeValue, 0);   // grass cut and paid
    // The camera follows a quarter of the way sideways (it has settled: the finger rested).
    EXPECT_NE(out.runnerX, 0.0f);
    EXPECT_NEAR(out.cameraX, std::clamp(out.runnerX / 4.0f, -2.0f, 2.0f), 0.05f);
}

TEST(HeadlessRun, AScreenshotShowsTheCutTrail) {
    std::string error;
    auto device = engine::CreateOffscreenGles3Device(engine::Vector2Int(kWidth, kHeight), error);
    if (!device) GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context: " << error;
    engine::Graphics::SetDevice(std::move(device));
    const Outcome out = PlayFirstLevel(true);
    engine::Graphics::Shutdown();
    EXPECT_GT(out.bladeValue, 0);
    EXPECT_GT(out.trailPixels, 0);
    const std::string path = std::string(RUN_TEST_OUTPUT) + "/headless-run.png";
    EXPECT_TRUE(engine::ImageConversion::WriteFile(path, engine::ImageConversion::EncodePNG(out.shot), error)) << error;
}

TEST(HeadlessRun, TheFirstLevelIsWonOnTheRunwayTileTheFlightLandsOn) {
    const Outcome out = PlayFirstLevel(false, true);
    EXPECT_TRUE(out.crossedFinishLine);
    EXPECT_TRUE(out.won);
    EXPECT_EQ(out.winCalls, 1);
    EXPECT_GT(out.finishValue, 0);
    EXPECT_GE(out.tile, 0);
    EXPECT_GE(out.multiplier, 1.0f);  // x1.0 on the first tile, 0.2 more per tile
    EXPECT_EQ(out.winCoins, static_cast<int>(100.0f * out.multiplier));
    EXPECT_GT(out.landedZ, 44.0f);  // past the end piece, on the runway (Level_01's end starts at 30)
}

TEST(HeadlessRun, AScreenshotShowsTheRunwayAfterTheWin) {
    std::string error;
    auto device = engine::CreateOffscreenGles3Device(engine::Vector2Int(kWidth, kHeight), error);
    if (!device) GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context: " << error;
    engine::Graphics::SetDevice(std::move(device));
    const Outcome out = PlayFirstLevel(true, true);
    engine::Graphics::Shutdown();
    EXPECT_TRUE(out.won);
    ASSERT_EQ(out.runwayShot.width(), kWidth);
    const std::string path = std::string(RUN_TEST_OUTPUT) + "/headless-runway.png";
    EXPECT_TRUE(engine::ImageConversion::WriteFile(path, engine::ImageConversion::EncodePNG(out.runwayShot), error))
        << error;
}

}  // namespace
