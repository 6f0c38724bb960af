#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObjects.h"
#include "tests/Scripts/Run/LevelContentFixture.h"

namespace {

using namespace runtest;
using engine::Vector3;

class LevelCreation : public ::testing::Test {
protected:
    engine::World world;
    engine::Log::Capture log;
    LevelContent content;
};

// Level 12 (seed 12, m_Seed 1), worked out draw by draw from the generator's definition:
// state' = state * 279470273 mod 2^32 (+5 past 2^32 - 5), value = state' * 2^-32 in single
// precision, int draw = min + floor(value * (max - min)).
//   discard  Range(0f, 12f)   9.36997   (ignored)
//   template Range(0, 2)      0         LevelA
//   main     Range(0, 2)      1         the bumper becomes BumperB (length 8)
//   gate P0  0.53312  >= 0.5  Start has no variation flags: nothing else
//   gate P1  0.28849  <  0.5  the new bumper stays as authored
//   gate P2  0.80567  >= 0.5  turn and mirror every part; then
//     inverse  i=2: Range(0, 2) = 1 -> [A, C, B];  i=1: Range(0, 1) = 0 -> [C, A, B]
//              A takes C's pose (2, 0, 6), B takes A's (-2, 0, 0), C takes B's (0, 0, 3)
//     inverseX i=2: 1, i=1: 0 -> [C, A, B] again: A.x = C.x = 0, B.x = A.x = 2, C.x = B.x = -2
//     enable   Range(0, 3) = 2 -> PartC switched on
//   gate P3  0.54571  >= 0.5  End has no flags
//   colour   Range(0, 2) = 0  ColorA
//   group    Range(0, 2) = 1  no shape patch to flip;  placement Range(0, 3) = 2 -> Right pose
//   obstacle Range(0, 3) = 1  only Obstacle1 stays on
// Chained: Start z 0 (+10), BumperB z 10 (+8), Grass z 18 (+20), End z 38.
TEST_F(LevelCreation, ReproducesAHandWorkedLevelDrawByDraw) {
    GameObject* root = content.creator->SpawnLevel(12, LevelCreator::LevelType::Default);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "LevelA(Clone)_13");

    const auto& bricks = content.creator->CurrentLevelBuilder()->m_LevelBricks;
    ASSERT_EQ(bricks.size(), 4u);
    EXPECT_EQ(bricks[1]->gameObject()->name(), "BumperB(Clone)");
    const float z[] = {0, 10, 18, 38};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(bricks[i]->transform()->position(), Vector3(0, 0, z[i])) << i;

    GameObject* grass = bricks[2]->gameObject();
    EXPECT_EQ(Find(grass, "PartA")->transform()->localPosition(), Vector3(0, 0, 6));
    EXPECT_EQ(Find(grass, "PartB")->transform()->localPosition(), Vector3(2, 0, 0));
    EXPECT_EQ(Find(grass, "PartC")->transform()->localPosition(), Vector3(-2, 0, 3));
    EXPECT_FALSE(Find(grass, "PartA")->activeSelf());
    EXPECT_FALSE(Find(grass, "PartB")->activeSelf());
    EXPECT_TRUE(Find(grass, "PartC")->activeSelf());
    for (const char* part : {"PartA", "PartB", "PartC"}) {
        EXPECT_EQ(Find(grass, part)->transform()->localScale().x, -1.0f) << part;
        EXPECT_NEAR(Find(grass, part)->transform()->localEulerAngles().y, 180.0f, 1e-3f) << part;
    }
    // The active mirrored part's ScaleReset child is turned right way round; the inactive one's is not.
    EXPECT_GT(Find(grass, "PartC/Sign")->transform()->lossyScale().x, 0.0f);
    EXPECT_LT(Find(grass, "PartA/Flag")->transform()->lossyScale().x, 0.0f);

    auto* placement = Find(grass, "Placement")->GetComponent<GrassPlacementBehaviour>();
    EXPECT_EQ(placement->m_GrassTransform->position(), Find(grass, "Pose2")->transform()->position());
    EXPECT_EQ(placement->m_ObstacleTransform->position(), Find(grass, "RockPose2")->transform()->position());
    EXPECT_EQ(placement->m_GrassColorScriptableObject.Get(), content.colors[0].get());
    EXPECT_EQ(Find(grass, "Plain")->GetComponent<GrassBehaviour>()->m_GrassColorScriptableObject.Get(),
              content.colors[0].get());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Find(grass, "Obstacle" + std::to_string(i))->activeSelf(), i == 1) << i;

    auto* info = root->GetComponent<LevelInfo>();
    EXPECT_EQ(info->BladeValueMax(), 10);
    engine::Camera* camera = info->GrassRenderCamera.Get();
    EXPECT_EQ(camera->orthographicSize(), 19.0f);
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 10, 24));
    EXPECT_EQ(camera->farClipPlane(), 30.0f);
    EXPECT_EQ(content.creator->GetLastBrick(), bricks[3].Get());
}

// Everything a level shows, as text, for comparing two builds.
std::string Describe(GameObject* root) {
    std::string out = root->name() + "\n";
    root->VisitTree(true, [&out](GameObject& go) {
        if (go.markedForDestruction()) return true;
        const Vector3 p = go.transform()->position();
        const Vector3 s = go.transform()->lossyScale();
        out += go.name() + (go.activeSelf() ? " on " : " off ") + std::to_string(p.x) + "," + std::to_string(p.y) +
               "," + std::to_string(p.z) + " s" + std::to_string(s.x) + "\n";
        return true;
    });
    return out;
}

TEST_F(LevelCreation, TheSameSeedGivesTheSameLevelAndOthersDiffer) {
    std::vector<std::string> levels;
    for (std::uint32_t seed : {12u, 12u, 7u}) {
        GameObject* root = content.creator->SpawnLevel(seed, LevelCreator::LevelType::Default);
        levels.push_back(Describe(root));
        engine::DestroyImmediate(root);
    }
    EXPECT_EQ(levels[0], levels[1]);
    EXPECT_NE(levels[0], levels[2]);
}

TEST_F(LevelCreation, TemplateChoiceOfBonusAndMaxMultiplierLevelsDrawsNothing) {
    // Both kinds draw no template index: the piece variations start right after the discard.
    GameObject* bonus = content.creator->SpawnLevel(9, LevelCreator::LevelType::Bonus);
    EXPECT_EQ(bonus->name(), "BonusA(Clone)_10");
    GameObject* max = content.creator->SpawnLevel(5, LevelCreator::LevelType::MultiplierMax);
    EXPECT_EQ(max->name(), "MaxA(Clone)_6");
}

TEST_F(LevelCreation, BonusLevelsKeepTheirAuthoredGrassColours) {
    GameObject* root = content.creator->SpawnLevel(9, LevelCreator::LevelType::Bonus);
    GameObject* grass = content.creator->CurrentLevelBuilder()->m_LevelBricks[2]->gameObject();
    EXPECT_EQ(Find(grass, "Plain")->GetComponent<GrassBehaviour>()->m_GrassColorScriptableObject.Get(), nullptr);
    EXPECT_NE(root, nullptr);
}

TEST_F(LevelCreation, AMiddlePlacementSwitchesEveryObstacleOffWithoutADraw) {
    GameObject* level = content.templates[0];
    GameObject* grass = Find(level, "Grass");
    Find(grass, "Placement")->GetComponent<GrassPlacementBehaviour>()->m_PlacementPosition =
        GrassPlacementBehaviour::PlacementPosition::Middle;
    GameObject* root = content.creator->SpawnLevel(12, LevelCreator::LevelType::Default);
    GameObject* built = content.creator->CurrentLevelBuilder()->m_LevelBricks[2]->gameObject();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Find(built, "Obstacle" + std::to_string(i))->activeSelf()) << i;
    EXPECT_NE(root, nullptr);
}

TEST_F(LevelCreation, ObstaclesAllAuthoredOffStayOffAndDrawNothing) {
    auto* obstacles = Find(content.templates[0], "Grass")->GetComponent<RandomObstacleController>();
    for (auto& o : obstacles->m_Obstacles) o->SetActive(false);
    content.creator->SpawnLevel(12, LevelCreator::LevelType::Default);
    // Without the obstacle draw the generator stands one draw earlier than in the full level.
    Corvane::LehmerRandom reference(12);
    for (int i = 0; i < 15; ++i) reference.Value();
    EXPECT_EQ(content.creator->Random().Current(), reference.Current());
}

// Of two obstacle controllers in one piece, the first in the piece's tree is the piece's: only
// its obstacles are drawn, the other's stay as authored.
TEST_F(LevelCreation, APieceWithTwoObstacleControllersDrawsForTheFirstInItsTree) {
    GameObject* grass = Find(content.templates[0], "Grass");
    GameObject* second = Child(grass, "Second");
    auto* more = second->AddComponent<RandomObstacleController>();
    for (int i = 0; i < 3; ++i) more->m_Obstacles.emplace_back(Child(second, "Other" + std::to_string(i)));
    content.creator->SpawnLevel(12, LevelCreator::LevelType::Default);
    GameObject* built = content.creator->CurrentLevelBuilder()->m_LevelBricks[2]->gameObject();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Find(built, "Obstacle" + std::to_string(i))->activeSelf(), i == 1) << i;
        EXPECT_TRUE(Find(built, "Second/Other" + std::to_string(i))->activeSelf()) << i;
    }
}

TEST(LevelBuilderPlacing, ChainsEndOffsetsInEachPiecesOwnAxesAndAnEmptyListChangesNothing) {
    engine::World world;
    RegisterRunTypes();
    GameObject* root = GameObject::Create("Root");
    auto* builder = root->AddComponent<LevelBuilder>();
    LevelBrick* a = AddBrick(Child(root, "A"), LevelBrickType::Start, Vector3(1, 0, 10));
    a->m_EndBrickRotation = Vector3(0, 90, 0);
    LevelBrick* b = AddBrick(Child(root, "B"), LevelBrickType::Grass, Vector3(0, 0, 4));
    LevelBrick* c = AddBrick(Child(root, "C"), LevelBrickType::End, Vector3::zero);
    builder->PlaceBricks({a, b, c});
    EXPECT_EQ(b->transform()->position(), Vector3(1, 0, 10));
    // B is turned 90 degrees: its forward is world +x.
    EXPECT_EQ(c->transform()->position(), Vector3(5, 0, 10));
    EXPECT_LT(engine::Quaternion::Angle(c->transform()->rotation(), engine::Quaternion::Euler(0, 90, 0)), 0.01f);

    builder->m_CurrentSpawnPosition = Vector3(7, 7, 7);
    builder->PlaceBricks({});
    EXPECT_EQ(builder->m_CurrentSpawnPosition, Vector3(7, 7, 7));
    EXPECT_TRUE(builder->m_LevelBricks.empty());
}

TEST(LevelBuilderPaths, SwitchPathReplacesInsertsAndRemovesAfterTheLastWrittenSlot) {
    engine::World world;
    RegisterRunTypes();
    GameObject* go = GameObject::Create("Paths");
    std::vector<engine::Handle<Corvane::BezierPath>> p;
    for (int i = 0; i < 6; ++i) p.emplace_back(go->AddComponent<Corvane::BezierPath>());
    auto* builder = go->AddComponent<LevelBuilder>();
    using List = std::vector<engine::Handle<Corvane::BezierPath>>;
    // Same counts: replaced in place.
    EXPECT_EQ(builder->SwitchPath({p[0], p[1], p[2]}, {p[1]}, {p[4]}), (List{p[0], p[4], p[2]}));
    // More new paths: the extra ones go in after the last written slot.
    EXPECT_EQ(builder->SwitchPath({p[0], p[1], p[2]}, {p[1]}, {p[4], p[5]}), (List{p[0], p[4], p[5], p[2]}));
    // Fewer new paths: the entry after the last written slot goes.
    EXPECT_EQ(builder->SwitchPath({p[0], p[1], p[2], p[3]}, {p[1], p[2]}, {p[4]}), (List{p[0], p[4], p[3]}));
}

}  // namespace
