// A saved record holding values the game cannot use (edited by hand, written by a broken
// build): the game still starts, brings each value into range with one warning naming it,
// plays a level to its win and nothing wraps on the way.
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Scripts/Game/Frame/Data.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Frame/PlayLog.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/SaveSystem/Save.h"
#include "Scripts/GameTemplate/Serializer.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "apps/game/GameSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/app/InputScript.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/apps/game/LoadingScreen.h"
#include "tests/support/ScriptedAds.h"

namespace {

using Hollowmere::GameTemplate::Serializer;
using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;
using Hollowmere::GameTemplate::SaveSystem::BaseData;
using Hollowmere::GameTemplate::SaveSystem::Save;

constexpr std::int32_t kMin = INT32_MIN;
constexpr std::int32_t kMax = INT32_MAX;
// Bounds the loop below, so a level that never ends shows up as a failed win check and not as a
// test that hangs.
constexpr int kMaxFrames = 3000;

// One field of the stored record set to `stored`; `loaded` is what the game must start with.
struct RangeCase {
    // Used three ways: as the key into FieldOf, as the name searched for in the warning and as
    // part of the test's name. It must match the save system's spelling exactly.
    const char* field;
    std::int32_t stored;
    std::int32_t loaded;
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.field << " " << c.stored; }
};

// Returns a reference so that the same lookup writes the bad value into the stored record and
// later reads the loaded one. A case naming a field not listed here throws, which fails the test
// instead of checking nothing.
std::int32_t& FieldOf(Data& d, const std::string& field) {
    if (field == "coins") return d.coins;
    if (field == "level") return d.level;
    if (field == "lastOpenChest") return d.lastOpenChest;
    if (field == "endLevelDistanceSkill") return d.endLevelDistanceSkill;
    if (field == "maxMultiplierReached") return d.maxMultiplierReached;
    if (field == "keyCount") return d.keyCount;
    if (field == "m_ChestRoomCuttingObjectSkinIndex") return d.m_ChestRoomCuttingObjectSkinIndex;
    if (field == "CurrentSkinCharacterID") return d.CurrentSkinCharacterID;
    if (field == "CurrentSkinCuttingObjectID") return d.CurrentSkinCuttingObjectID;
    throw std::logic_error("no field " + field);
}

// GoogleTest builds a new fixture for each case, but the ads, render device and screen are
// process-wide, so they are set up again every time.
class OutOfRangeRecord : public ::testing::TestWithParam<RangeCase> {
protected:
    OutOfRangeRecord() {
        adtest::ScriptedAds::Reset();
        engine::RegisterRenderTypes();
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
    }
    ~OutOfRangeRecord() override {
        engine::Graphics::Shutdown();
        adtest::ScriptedAds::Reset();
    }

    // As a member it is constructed before the fixture's constructor body runs and destroyed after
    // the destructor's body.
    gametest::PrefsForTest prefs;
};

TEST_P(OutOfRangeRecord, TheGameStartsWithTheValueInRangeAndPlaysALevel) {
    const RangeCase& c = GetParam();
    Data stored;
    // Six entries per list, so 5 is the last index, the value the cases expect a stored skin ID of
    // 6 to become.
    stored.CharacterSkinsUnlocked = {true, false, false, false, false, false};
    stored.CuttingObjectSkinsUnlocked = {true, false, false, false, false, false};
    // Just this one field differs from an otherwise ordinary record, which ties any range warning
    // to it.
    FieldOf(stored, c.field) = c.stored;
    Save::Store(stored, Save::KEYNAME);
    engine::PlayerPrefs::Close();

    // Capturing starts before the app exists because the range warnings come while the record is
    // loaded.
    engine::Log::Capture log;
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load("apps/game/scripts/one-level.txt", error)) << error;
    Data atStart;
    // Shares ownership of the game's record, so the final values can still be read after the app
    // is destroyed and the global instance is dropped.
    std::shared_ptr<Data> record;
    std::size_t won = 0;
    int coinsBeforeClaim = 0;
    {
        engine::AppWorld app;
        game::MakeGameSetup().buildScene(app.world());
        const PlayLog& played = app.world().Service<PlayLog>();
        ASSERT_TRUE(gamestart::RunThroughLoading(app, &script)) << "the game scene never came in";
        GameManager* game = GameManager::Instance();
        ASSERT_NE(game, nullptr) << "the game scene did not load";
        // A copy, not a pointer: playing the level changes the live record, and the checks need
        // the values as loaded.
        atStart = *game->data;
        while (app.frames() < kMaxFrames) {
            app.RunFrame(&script);
            // On a win this runs once, on the first frame that shows the outcome, so the balance
            // is taken before the claim is paid. After a loss `won` stays 0 and the test fails
            // further down.
            if (played.outcomes().size() == 1 && won == 0) {
                won = played.outcomes()[0].won ? 1 : 0;
                coinsBeforeClaim = game->data->coins;
            }
            // The menu is also the state before play begins, so without the outcome check the loop
            // would stop before the level was run.
            if (!played.outcomes().empty() && StateManager::Instance()->currentState == State::MENU) break;
        }
        record = game->data;
        app.world().Quit();
    }
    engine::PlayerPrefs::Close();
    // The record is held process-wide; dropping it keeps one case's values from reaching the next.
    BaseData::SetInstance(nullptr);

    EXPECT_EQ(FieldOf(atStart, c.field), c.loaded);
    // Stops at "outside " so the wording of the allowed range is left open. For level -1 it looks
    // for "field 'level' holds -1, outside ".
    const std::string warning =
        std::string("[SaveSystem] SAVE: field '") + c.field + "' holds " + std::to_string(c.stored) + ", outside ";
    if (c.stored != c.loaded) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, warning)) << "no warning for " << c.field;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "it is now " + std::to_string(c.loaded)));
    } else {
        // Reached by values already at an allowed limit, such as coins at INT32_MAX: these must
        // load unchanged and without any save system warning.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "[SaveSystem] ")) << c.field << " is in range";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // The level was played to its win and claimed; no counter wrapped on the way.
    EXPECT_EQ(won, 1u) << "the level did not end in a win";
    ASSERT_NE(record, nullptr);
    EXPECT_GE(record->coins, 0);
    EXPECT_GE(record->coins, coinsBeforeClaim);
    // With coins loaded as INT32_MAX this passes only if the balance is still exactly that after
    // the claim, since an int can hold nothing higher and a wrapped sum would be negative.
    EXPECT_GE(record->coins, atStart.coins);
    EXPECT_GE(record->level, atStart.level);
    // Level numbers are the stored index plus one, so an index of 2147483646 still gives a number
    // that fits, 2147483647, while one higher would overflow.
    EXPECT_LE(record->level, Data::kMaxLevel);
    EXPECT_GE(record->maxMultiplierReached, -1);
    EXPECT_GE(record->lastOpenChest, atStart.lastOpenChest);
}

// Values below a range expect its lower limit and values above it the upper one: keyCount -1
// becomes 0 and 4 becomes 3. The INT32 extremes are there to expose arithmetic that wraps.
INSTANTIATE_TEST_SUITE_P(
    Fields, OutOfRangeRecord,
    ::testing::Values(RangeCase{"level", -1, 0}, RangeCase{"level", kMin, 0}, RangeCase{"level", kMax, kMax - 1},
                      RangeCase{"level", kMax - 1, kMax - 1}, RangeCase{"coins", -1, 0}, RangeCase{"coins", kMin, 0},
                      RangeCase{"coins", kMax, kMax}, RangeCase{"maxMultiplierReached", -2, -1},
                      RangeCase{"maxMultiplierReached", kMin, -1}, RangeCase{"maxMultiplierReached", kMax, kMax},
                      RangeCase{"endLevelDistanceSkill", 0, 1}, RangeCase{"endLevelDistanceSkill", kMin, 1},
                      RangeCase{"endLevelDistanceSkill", kMax, Data::kCounterCeiling},
                      RangeCase{"lastOpenChest", -1, 0}, RangeCase{"lastOpenChest", kMin, 0},
                      RangeCase{"lastOpenChest", kMax, Data::kCounterCeiling}, RangeCase{"keyCount", -1, 0},
                      RangeCase{"keyCount", 4, 3}, RangeCase{"keyCount", kMax, 3},
                      RangeCase{"m_ChestRoomCuttingObjectSkinIndex", -1, 0},
                      RangeCase{"m_ChestRoomCuttingObjectSkinIndex", 6, 5}, RangeCase{"CurrentSkinCharacterID", -1, 0},
                      RangeCase{"CurrentSkinCharacterID", 6, 5}, RangeCase{"CurrentSkinCuttingObjectID", kMin, 0},
                      RangeCase{"CurrentSkinCuttingObjectID", kMax, 5}),
    [](const ::testing::TestParamInfo<RangeCase>& p) {
        const std::int32_t v = p.param.stored;
        // GoogleTest names allow no minus sign, so -1 on level reads "level_Minus1". The value is
        // widened to 64 bits before negation, because negating INT32_MIN in 32 bits overflows.
        // Names must be unique, so a field and stored value may be paired only once.
        const std::string value = v == kMin       ? "Min"
                                  : v == kMax     ? "Max"
                                  : v == kMax - 1 ? "MaxLess1"
                                  : v < 0         ? "Minus" + std::to_string(-static_cast<std::int64_t>(v))
                                                  : std::to_string(v);
        return std::string(p.param.field) + "_" + value;
    });

}  // namespace
