// The key piece of a level: where it puts its key, and whether a level keeps it.
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/GameTemplate/GameType.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Level/LevelBuilder.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/RunTypes.h"
#include "Scripts/Run/Track/KeyBrickManager.h"
#include "Scripts/Run/Track/KeyLevelBrick.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "tests/Scripts/Game/PrefsForTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Run::KeyLevelBrick;
using Position = KeyLevelBrick::PositionType;

// One draw and the x it must give. The values of x assume an offset of 5, which the test passes in
// itself.
struct DrawCase {
    float r;
    float x;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << "r " << c.r; }

class KeyDraw : public ::testing::TestWithParam<DrawCase> {};

// Exact comparison is fine here: the result is the offset, its negative or zero, with no rounding
// involved.
TEST_P(KeyDraw, TheDrawPicksRightMiddleOrLeftAtItsBounds) {
    EXPECT_EQ(KeyLevelBrick::PositionForDraw(GetParam().r, 5.0f), GetParam().x);
}

// Each bound belongs to the range above it: 32.9 is still right while 33 is already middle, and
// 65.9 is middle while 66 is left. The top value 100 can be drawn too and counts as left.
INSTANTIATE_TEST_SUITE_P(Bounds, KeyDraw,
                         ::testing::Values(DrawCase{0.0f, 5.0f}, DrawCase{32.9f, 5.0f}, DrawCase{33.0f, 0.0f},
                                           DrawCase{65.9f, 0.0f}, DrawCase{66.0f, -5.0f}, DrawCase{100.0f, -5.0f}));

// A level template in code: a start, the key piece (its key's holder under it) and an end,
// laid out end to start.
class KeyPiece : public ::testing::Test {
protected:
    // Every piece starts where the one before ends: 0 + 10 = 10 for the key piece and 10 + 8 = 18
    // for the end. Dropping the key piece must therefore pull the end back to 10.
    KeyPiece() {
        Run::RegisterRunTypes();
        level = GameObject::CreateDetached("Level");
        builder = level->AddComponent<Run::LevelBuilder>();
        GameObject* start = Piece("Start", 0.0f, 10.0f);
        GameObject* keyPiece = Piece("KeyPiece", 10.0f, 8.0f);
        GameObject* end = Piece("End", 18.0f, 14.0f);
        holder = GameObject::Create("KeyHolder", keyPiece->transform());
        holder->transform()->SetLocalPosition(Vector3(0, 0.6f, 4));
        key = keyPiece->AddComponent<KeyLevelBrick>();
        // The key moves this holder sideways and not the piece, so the track itself stays in line.
        key->m_TransformToMove = holder->transform();
        key->m_PositionType = Position::Right;
        level->AddComponent<Run::KeyBrickManager>()->m_KeyLevelBrick = key;
        // The list order matters: Pieces reports names in this order, and EndZ takes the last
        // entry to be the end piece.
        for (GameObject* p : {start, keyPiece, end})
            builder->m_LevelBricks.emplace_back(p->GetComponent<Run::LevelBrick>());
    }
    // The template was created detached, so the fixture destroys it itself. This body runs before
    // the members are destroyed, so the world still exists at that point.
    ~KeyPiece() override { engine::Destroy(level); }

    // The length is stored as the piece's end point, an offset along z from its own start.
    GameObject* Piece(const char* name, float z, float length) {
        GameObject* go = GameObject::Create(name, level->transform());
        go->transform()->SetLocalPosition(Vector3(0, 0, z));
        go->AddComponent<Run::LevelBrick>()->m_EndBrickPosition = Vector3(0, 0, length);
        return go;
    }

    // The built level (its pieces' names in order, and the end's z) once created.
    GameObject* Create() {
        // Works on a copy, so the template keeps all three pieces. The frame lets the copy decide
        // about its key and finishes the removal of a piece it drops.
        GameObject* copy = engine::Instantiate(level);
        world.RunFrames(1, 1.0f / 60.0f);
        return copy;
    }
    static std::string Pieces(GameObject* built) {
        std::string names;
        for (const auto& b : built->GetComponent<Run::LevelBuilder>()->m_LevelBricks)
            names += (names.empty() ? "" : " ") + b->gameObject()->name();
        return names;
    }
    static float EndZ(GameObject* built) {
        return built->GetComponent<Run::LevelBuilder>()->m_LevelBricks.back()->transform()->position().z;
    }

    engine::World world;
    GameObject* level = nullptr;
    Run::LevelBuilder* builder = nullptr;
    GameObject* holder = nullptr;
    KeyLevelBrick* key = nullptr;
};

TEST_F(KeyPiece, WithoutALevelManagerTheLevelNeedsNoKeyAndClosesUpBehindThePiece) {
    GameObject* built = Create();
    EXPECT_EQ(Pieces(built), "Start End");
    EXPECT_EQ(EndZ(built), 10.0f);
    EXPECT_EQ(built->transform()->Find("KeyPiece"), nullptr);  // destroyed with its key
}

// The level is shifted to x 3 so that world and local positions differ. A holder placed in local
// space would stand at 3 + 2.5 = 5.5 for Right instead of 2.5.
TEST_F(KeyPiece, TheKeyHolderGoesToItsSideInWorldSpace) {
    level->transform()->SetPosition(Vector3(3, 0, 0));
    struct Case {
        Position type;
        float x;
    };
    for (const Case c : {Case{Position::Left, -2.5f}, Case{Position::Middle, 0.0f}, Case{Position::Right, 2.5f}}) {
        key->m_PositionType = c.type;
        key->m_PositionOffset = 2.5f;
        EXPECT_EQ(key->GetPosition(c.type), c.x);
        // Called by hand on the template and repeated per case, so every call must place the
        // holder afresh and not add to its last position.
        key->Awake();
        EXPECT_EQ(holder->transform()->position().x, c.x) << static_cast<int>(c.type);
    }
    // Random: one draw of [0, 100] from the engine's generator.
    engine::Random::InitState(7);
    const float r = engine::Random::Range(0.0f, 100.0f);
    // Seeding again with the same number replays the sequence, so GetPosition must receive the
    // very draw that was stored in r. An extra draw inside it would break the match.
    engine::Random::InitState(7);
    EXPECT_EQ(key->GetPosition(Position::Random), KeyLevelBrick::PositionForDraw(r, 2.5f));
}

struct LevelCase {
    const char* name;
    int level;  // 0-based saved index
    bool keyRecovered;
    bool kept;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

// Combines the level template of KeyPiece with a parameter, and adds the managers whose absence
// the plain KeyPiece tests rely on.
class KeyLevels : public KeyPiece, public ::testing::WithParamInterface<LevelCase> {
protected:
    // The whole group stays inactive until the game type is assigned, then wakes together. The
    // game manager thus never wakes without its type.
    KeyLevels() : type(engine::ScriptableObject::CreateInstance<Hollowmere::GameTemplate::GameType>()) {
        GameObject* root = GameObject::Create("Game");
        root->SetActive(false);
        GameObject::Create("StateManager", root->transform())->AddComponent<Hollowmere::GameTemplate::StateManager>();
        game = GameObject::Create("GameManager", root->transform())->AddComponent<::GameManager>();
        game->gameType = type.get();
        GameObject::Create("LevelManager", root->transform())->AddComponent<Run::LevelManager>();
        root->SetActive(true);
    }
    // As a member it is constructed before the constructor body runs, so it is in place before the
    // managers wake.
    gametest::PrefsForTest prefs;
    std::unique_ptr<Hollowmere::GameTemplate::GameType> type;
    ::GameManager* game = nullptr;
};

// The saved data is changed after the managers wake but before the level is copied, since the copy
// makes its decision while it is being created.
TEST_P(KeyLevels, OnlyAKeyLevelStillWaitingForItsKeyKeepsThePiece) {
    const LevelCase& c = GetParam();
    game->data->level = c.level;
    game->data->keyRecovered = c.keyRecovered;
    GameObject* built = Create();
    EXPECT_EQ(Pieces(built), c.kept ? "Start KeyPiece End" : "Start End");
    EXPECT_EQ(EndZ(built), c.kept ? 18.0f : 10.0f);
    EXPECT_EQ(built->transform()->Find("KeyPiece") != nullptr, c.kept);
    if (c.kept) {
        // The template asks for Right and sets no offset, so the 5 comes from the default offset.
        EXPECT_EQ(built->transform()->Find("KeyPiece/KeyHolder")->position().x, 5.0f);
    }
}

// Names count from 1 and saved indices from 0, so Level2 is index 1. Indices 1, 3 and 9 keep the
// piece; index 1 appears twice to show that a recovered key alone is enough to drop it.
INSTANTIATE_TEST_SUITE_P(Levels, KeyLevels,
                         ::testing::Values(LevelCase{"Level1", 0, false, false}, LevelCase{"Level2", 1, false, true},
                                           LevelCase{"Level2KeyTakenBeforeALoss", 1, true, false},
                                           LevelCase{"Level3", 2, false, false}, LevelCase{"Level4", 3, false, true},
                                           LevelCase{"Level10", 9, false, true},
                                           LevelCase{"Level11", 10, false, false}));

}  // namespace
