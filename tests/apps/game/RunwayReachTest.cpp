// How far down the runway ordinary play reaches, as a player steers: the hand-made levels and two
// generated ones, each played by the program (its setup, its frame, the null renderer) with three
// steering styles. A run held straight lands at the start of the runway, an ordinary sweep over
// the grass in the middle, a thorough mow beyond x2.0 with a blade added and a patch cut
// perfectly on the way.
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Scripts/Game/Frame/Data.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Frame/PlayLog.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/SaveSystem/Save.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Blades/MultiBladeManager.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Grass/TextureToGridTool.h"
#include "Scripts/Run/Level/LevelInfo.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "apps/game/GameSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/apps/game/LoadingScreen.h"
#include "tests/support/ScriptedAds.h"

namespace {

using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;
using Hollowmere::GameTemplate::SaveSystem::BaseData;
using Hollowmere::GameTemplate::SaveSystem::Save;

// How the player steers once the run has started. Over grass the runner sweeps across the patch
// ahead (the share of its width given, a sweep there and back taking the period given); elsewhere
// it keeps to the middle of the track, where bridges, rafts and pads are.
struct Steering {
    const char* name;
    float width;      // share of the patch's width swept; 0 holds the finger still all the run
    float period;     // seconds of one sweep there and back
    float low, high;  // the multipliers a level played so may land on
};

void PrintTo(const Steering& s, std::ostream* os) { *os << s.name; }

constexpr std::array<Steering, 3> kSteering{{
    {"Straight", 0.0f, 1.0f, 1.0f, 1.2f},
    {"Sweep", 1.0f, 1.0f, 1.4f, 2.0f},
    {"Thorough", 1.0f, 0.5f, 2.2f, 100.0f},
}};

// The x and z extent of every grass patch of the level.
struct PatchArea {
    float xMin, xMax, zMin, zMax;
};

std::vector<PatchArea> Patches() {
    std::vector<PatchArea> out;
    for (const Run::TextureToGridTool* grid : engine::FindObjectsOfType<Run::TextureToGridTool>()) {
        if (grid->lengthX() < 2 || grid->lengthY() < 2) continue;
        const engine::Vector2 a = grid->CellWorldPosition(0, 0);
        const engine::Vector2 b = grid->CellWorldPosition(grid->lengthX() - 1, grid->lengthY() - 1);
        out.push_back({std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)});
    }
    return out;
}

// Where the player wants the runner, watching the blade: sweeping it over the patch it is coming
// to or on, else back to the middle.
float Wanted(const Steering& steering, const std::vector<PatchArea>& patches, engine::Vector3 blade, float t) {
    for (const PatchArea& p : patches) {
        if (blade.z + 1.0f < p.zMin || blade.z > p.zMax + 0.5f) continue;
        const float middle = (p.xMin + p.xMax) / 2.0f, half = (p.xMax - p.xMin) / 2.0f * steering.width;
        // A triangle wave: even speed across, a quick turn at each side.
        const float phase = std::fmod(t / steering.period, 1.0f);
        const float across = phase < 0.5f ? phase * 4.0f - 1.0f : 3.0f - phase * 4.0f;
        return middle + half * across;
    }
    return 0.0f;
}

// 0 to 2 the hand-made levels, 3 and 4 generated ones.
constexpr std::array<int, 5> kLevels{0, 1, 2, 3, 4};

struct Played {
    bool won = false;
    float multiplier = 0.0f;
    int bladeAtFinish = 0;
    int bladeMax = 0;
    int bladesMost = 0;
    int perfect = 0;
};

Played Play(int levelIndex, const Steering& steering) {
    Played out;
    {
        Data record;
        record.level = levelIndex;
        Save::Store(record, Save::KEYNAME);
        engine::PlayerPrefs::Close();
    }
    int perfect = 0;
    engine::Subscription perfectCuts =
        Run::CuttingObjectBehaviour::OnCuttingGrassPerfectly.Subscribe([&perfect](int) { ++perfect; });
    const engine::AppSetup setup = game::MakeGameSetup();
    {
        engine::AppWorld app;
        setup.buildScene(app.world());
        const PlayLog& played = app.world().Service<PlayLog>();
        EXPECT_TRUE(gamestart::RunThroughLoading(app)) << "the game scene never came in";
        for (int i = 0; i < 40; ++i) app.RunFrame();
        auto touch = [](engine::InputEvent::Type type, engine::Vector2 p) {
            engine::Input::Queue(engine::InputEvent::Touch(type, 0, p));
        };
        // The start: a tap in the middle of the screen.
        touch(engine::InputEvent::Type::TouchDown, {360, 640});
        app.RunFrame();
        app.RunFrame();
        touch(engine::InputEvent::Type::TouchUp, {360, 640});
        app.RunFrame();
        Run::CharacterModel* runner = Run::CharacterModel::Instance();
        Run::CuttingObjectBehaviour* tool = runner ? runner->GetCuttingObjectBehaviour() : nullptr;
        if (!runner || !tool || StateManager::Instance()->currentState != State::INGAME) {
            ADD_FAILURE() << "the run did not start";
            return out;
        }
        engine::Vector2 finger(360, 400);
        const bool steers = steering.width > 0.0f;
        if (steers) touch(engine::InputEvent::Type::TouchDown, finger);
        const std::vector<PatchArea> patches = Patches();
        float t = 0.0f;
        while (played.outcomes().empty() && app.frames() < 60 * 90) {
            if (steers && StateManager::Instance()->currentState == State::INGAME) {
                t += static_cast<float>(engine::AppWorld::kFixedFrame);
                const float wanted = Wanted(steering, patches, tool->m_BladeCenter->position(), t);
                const Run::MoveLateral* lateral = runner->m_MoveLateral.Get();
                const float ratio = lateral ? lateral->ComputeRatio() * Run::Library::LateralControlMultiplier : 0.0f;
                if (ratio > 0.0f) {
                    // A finger moves at most about a screen width in a quarter of a second.
                    const float dx = std::clamp((wanted - runner->transform()->position().x) / ratio, -48.0f, 48.0f);
                    finger.x += dx;
                    touch(engine::InputEvent::Type::TouchMove, finger);
                }
            }
            app.RunFrame();
            if (!Run::LevelManager::Instance()->CharacterReachFinishLine())
                out.bladesMost = std::max(out.bladesMost, tool->GetMultiBladeManager()->BladeCount());
            if (Run::LevelManager* levels = Run::LevelManager::Instance(); levels && levels->CurrentLevelInfo())
                out.bladeMax = levels->CurrentLevelInfo()->BladeValueMax();
            if (!out.bladeAtFinish) out.bladeAtFinish = tool->BladeValueInFinishLine();
        }
        if (steers) touch(engine::InputEvent::Type::TouchUp, finger);
        if (!played.outcomes().empty()) {
            out.won = played.outcomes().front().won;
            out.multiplier = played.outcomes().front().multiplier;
        }
        app.world().Quit();
    }
    engine::PlayerPrefs::Close();
    BaseData::SetInstance(nullptr);
    engine::Input::Reset();
    out.perfect = perfect;
    return out;
}

class RunwayReachTest : public ::testing::TestWithParam<std::tuple<int, Steering>> {
protected:
    RunwayReachTest() {
        adtest::ScriptedAds::Reset();
        engine::RegisterRenderTypes();
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
        engine::Input::Reset();
    }
    ~RunwayReachTest() override {
        engine::Graphics::Shutdown();
        adtest::ScriptedAds::Reset();
    }

    gametest::PrefsForTest prefs;
    engine::Log::Capture log;
};

TEST_P(RunwayReachTest, TheMultiplierFollowsHowThoroughlyTheGrassIsMown) {
    const auto& [level, steering] = GetParam();
    const Played p = Play(level, steering);
    const std::string played = "x" + std::to_string(p.multiplier) + " with a blade of " +
                               std::to_string(p.bladeAtFinish) + " of " + std::to_string(p.bladeMax) + " at the finish";
    ASSERT_TRUE(p.won);
    EXPECT_GE(p.multiplier, steering.low - 0.01f) << played;
    EXPECT_LE(p.multiplier, steering.high + 0.01f) << played;
    if (steering.period < 1.0f) {
        EXPECT_GT(p.bladesMost, 2) << "a thorough mow adds no blade";
        EXPECT_GT(p.perfect, 0) << "a thorough mow cuts no patch perfectly";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RunwayReachTest, ::testing::Combine(::testing::ValuesIn(kLevels), ::testing::ValuesIn(kSteering)),
    [](const auto& p) { return "Level" + std::to_string(std::get<0>(p.param) + 1) + "_" + std::get<1>(p.param).name; });

}  // namespace
