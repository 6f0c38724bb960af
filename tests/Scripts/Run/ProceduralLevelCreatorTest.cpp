// The general-purpose generator: a Start piece, middle pieces drawn within their repeat and
// count limits, an End piece, chained and with their paths gathered, the same for one seed.
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "Scripts/Run/Level/ProceduralGeneration/LevelCreator.h"
#include "Scripts/Run/RunTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Run::LevelBrick;
using Run::LevelBrickType;
using Run::ProceduralGeneration::LevelCreator;
using Run::ProceduralGeneration::LevelGenerator;
using Run::ProceduralGeneration::LevelInfo;

// A piece template of `length` along z, with one path along it.
GameObject* Piece(const std::string& name, LevelBrickType type, float length) {
    // Detached, because a piece is only a template: what a level holds are its clones, which is
    // why the tests look for names such as "Start(Clone)".
    GameObject* go = GameObject::CreateDetached(name);
    auto* brick = go->AddComponent<LevelBrick>();
    brick->m_LevelBrickType = type;
    // The next piece starts at this point, so it has to agree with the length the chaining test
    // adds up.
    brick->m_EndBrickPosition = Vector3(0, 0, length);
    auto* path = go->AddComponent<Corvane::BezierPath>();
    brick->m_Paths.emplace_back(path);
    return go;
}

// Gives each test a generator with Start, Grass, Bumper and End data and a target of 8 pieces,
// which leaves six middle ones. Grass and bumper may not follow themselves by default, so the
// middle alternates between the two.
class ProceduralLevel : public ::testing::Test {
protected:
    ProceduralLevel() {
        Run::RegisterRunTypes();
        GameObject* root = GameObject::CreateDetached("Template");
        auto* info = root->AddComponent<LevelInfo>();
        GameObject* track = GameObject::Create("Track", root->transform());
        // The reference points inside the template, and the chaining test expects the new level's
        // own builder to hold the pieces.
        info->LevelBuilder = track->AddComponent<Run::LevelBuilder>();
        parent = GameObject::Create("Spawner");
        creator = parent->AddComponent<LevelCreator>();
        creator->m_LevelTemplate = info;
        // The order matters: tests reach grass as entry 1 and bumper as entry 2, and drop End with
        // pop_back.
        creator->m_BricksData = {Data(LevelBrickType::Start, {Piece("Start", LevelBrickType::Start, 4)}),
                                 Data(LevelBrickType::Grass, {Piece("GrassA", LevelBrickType::Grass, 6),
                                                              Piece("GrassB", LevelBrickType::Grass, 7)}),
                                 Data(LevelBrickType::Bumper, {Piece("Bumper", LevelBrickType::Bumper, 3)}),
                                 Data(LevelBrickType::End, {Piece("End", LevelBrickType::End, 2)})};
        creator->m_CurrentLevelBricksCount = 8;
        creator->m_LevelBricksMaxCount = 12;
    }

    // The default max of -1 sets no limit: the default level draws three grass and three bumper
    // pieces with it.
    static LevelCreator::BrickData Data(LevelBrickType type, std::vector<GameObject*> bricks, int repeat = 1,
                                        int max = -1) {
        LevelCreator::BrickData data;
        data.m_Type = type;
        data.m_RepeatCount = repeat;
        data.m_MaxCount = max;
        for (GameObject* b : bricks) data.m_Bricks.emplace_back(b);
        return data;
    }

    // Reads the pieces of the latest level only, and by value, so a list taken earlier survives
    // the next CreateNewLevel. Names tell GrassA from GrassB, which Types cannot.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& b : creator->LevelBricks()) names.push_back(b->gameObject()->name());
        return names;
    }
    std::vector<LevelBrickType> Types() const {
        std::vector<LevelBrickType> types;
        for (const auto& b : creator->LevelBricks()) types.push_back(b->GetLevelBrickType());
        return types;
    }

    // Members are built before the constructor's body runs, so the world and the log capture exist
    // before the first object is created.
    engine::World world;
    engine::Log::Capture log;
    GameObject* parent = nullptr;
    LevelCreator* creator = nullptr;
};

TEST_F(ProceduralLevel, OneSeedBuildsTheSameChainedLevelTwice) {
    LevelInfo* level = creator->CreateNewLevel(7u, parent->transform());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject()->name(), "Level_7");
    EXPECT_EQ(level->transform()->parent(), parent->transform());
    EXPECT_NE(level->GetComponent<LevelGenerator>(), nullptr);
    const std::vector<std::string> first = Names();
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first.front(), "Start(Clone)");
    EXPECT_EQ(first.back(), "End(Clone)");

    // Laid end to start under the template's builder, its path list the pieces' paths in order.
    Run::LevelBuilder* builder = level->LevelBuilder.Get();
    // Running start of the next piece: Start is 4 long, so piece 1 sits at z 4, and if that is
    // GrassA (6) piece 2 sits at 10. Whole lengths keep the float sums exact.
    float z = 0.0f;
    ASSERT_EQ(builder->Paths().size(), 8u);
    for (std::size_t i = 0; i < creator->LevelBricks().size(); ++i) {
        LevelBrick* brick = creator->LevelBricks()[i].Get();
        EXPECT_EQ(brick->transform()->parent(), builder->transform()) << i;
        EXPECT_EQ(brick->transform()->localPosition(), Vector3(0, 0, z)) << i;
        // Piece i matches path i only because every template carries exactly one path.
        EXPECT_EQ(builder->Paths()[i], brick->Paths()[0]) << i;
        z += brick->m_EndBrickPosition.z;
    }

    creator->CreateNewLevel(7u, parent->transform());
    EXPECT_EQ(Names(), first);
    // The alternating middle allows at most 16 name lists: two choices of first type times A or B
    // for three grass pieces. Seeds 7 and 8 are thus picked to differ; a change in how numbers are
    // drawn can make them coincide.
    creator->CreateNewLevel(8u, parent->transform());
    EXPECT_NE(Names(), first);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

// No type follows itself more often than its repeat count allows, whatever the seed; with a
// limit of 2 a type may come twice in a row.
struct RepeatCase {
    int repeat;
    // GoogleTest finds this by argument-dependent lookup and prints it for the parameter instead
    // of raw bytes.
    friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << "repeat " << c.repeat; }
};
// Uses WithParamInterface rather than TestWithParam, since the fixture already derives from Test
// and a second Test base would be ambiguous.
class RepeatLimit : public ProceduralLevel, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatLimit, RunsStayWithinTheLimit) {
    const int repeat = GetParam().repeat;
    for (auto& data : creator->m_BricksData) data.m_RepeatCount = repeat;
    // Equal to the fixture's maximum count; a higher value here would not lengthen the level.
    creator->m_CurrentLevelBricksCount = 12;
    int longestRun = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        creator->CreateNewLevel(seed, parent->transform());
        const std::vector<LevelBrickType> types = Types();
        ASSERT_EQ(types.size(), 12u);
        int run = 0;
        // Start and End are left out, and the run restarts at index 1, so the first middle piece
        // is never compared with Start. Grass, Grass, Bumper counts 1, 2, 1.
        for (std::size_t i = 1; i + 1 < types.size(); ++i) {
            run = i > 1 && types[i] == types[i - 1] ? run + 1 : 1;
            EXPECT_LE(run, repeat) << "seed " << seed << " piece " << i;
            longestRun = std::max(longestRun, run);
        }
    }
    // The limit must also be reached over the 40 seeds; otherwise a generator that never repeats
    // would pass the case of 2.
    EXPECT_EQ(longestRun, repeat);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Limits, RepeatLimit, ::testing::Values(RepeatCase{1}, RepeatCase{2}));

TEST_F(ProceduralLevel, CountsAndTheOnlyTypeLeft) {
    // A bumper at most once: after it only grass is left, which then repeats past its limit of
    // 1 with one warning per piece instead of drawing for ever.
    creator->m_BricksData[2].m_MaxCount = 1;
    creator->m_BricksData[1].m_RepeatCount = 1;
    // Five middle pieces with at most one bumper need at least four grass, so some grass must
    // follow grass.
    creator->m_CurrentLevelBricksCount = 7;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        // Cleared per seed, so the warnings counted below belong to this level alone.
        log.Clear();
        creator->CreateNewLevel(seed, parent->transform());
        const std::vector<LevelBrickType> types = Types();
        ASSERT_EQ(types.size(), 7u) << seed;
        const auto bumpers = std::count(types.begin(), types.end(), LevelBrickType::Bumper);
        EXPECT_LE(bumpers, 1) << seed;
        int repeats = 0;
        // Starts at 2 to compare middle pieces only. Grass, Bumper, Grass, Grass, Grass gives 2
        // repeats, hence 2 warnings.
        for (std::size_t i = 2; i + 1 < types.size(); ++i) repeats += types[i] == types[i - 1];
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), static_cast<std::size_t>(repeats)) << seed;
        EXPECT_GT(repeats, 0) << seed;
    }
    // The count is the smaller of the current and the maximum count.
    creator->m_LevelBricksMaxCount = 4;
    // The smaller of 7 and 4: Start, two middle pieces and End.
    creator->CreateNewLevel(3u, parent->transform());
    EXPECT_EQ(creator->LevelBricks().size(), 4u);
}

TEST_F(ProceduralLevel, BadBrickDataIsReportedAndLosesNothingElse) {
    // Every middle piece used up: the level ends early, with one warning.
    creator->m_BricksData[1].m_MaxCount = 1;
    // One grass and one bumper are all the middle can hold, so 4 pieces come out instead of 8, in
    // either order.
    creator->m_BricksData[2].m_MaxCount = 1;
    creator->CreateNewLevel(5u, parent->transform());
    std::vector<LevelBrickType> types = Types();
    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(types.front(), LevelBrickType::Start);
    EXPECT_EQ(types.back(), LevelBrickType::End);
    EXPECT_NE(types[1], types[2]);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

    // No End data: the track stops after its middle, with an error.
    log.Clear();
    // Removes End, the last entry. The limits of 1 still apply, leaving Start and two middle
    // pieces.
    creator->m_BricksData.pop_back();
    creator->CreateNewLevel(5u, parent->transform());
    types = Types();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_NE(types.back(), LevelBrickType::End);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "End"));

    log.Clear();
    creator->m_LevelTemplate = nullptr;
    EXPECT_EQ(creator->CreateNewLevel(5u, parent->transform()), nullptr);
    // End data is still missing here, yet only one error is logged: the missing template stops the
    // call before the lack of an End piece is reported.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// Without a seed the draw is not pinned down, so only the name and the piece count are checked,
// not which pieces came.
TEST_F(ProceduralLevel, WithoutASeedTheNameHasNoNumber) {
    LevelInfo* level = creator->CreateNewLevel(std::nullopt, parent->transform());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject()->name(), "Level_");
    EXPECT_EQ(creator->LevelBricks().size(), 8u);
}

}  // namespace
