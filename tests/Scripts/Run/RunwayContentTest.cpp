// The end piece's runway from the game's content: laid out from its pool with values, colours,
// chests and coin tiles, its targets wired together, and the end flight of the first level
// landing on the tile the finish-line blade value earns, then winning.
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "Scripts/Run/Runway/Chest.h"
#include "Scripts/Run/Runway/ChestController.h"
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyPart.h"
#include "Scripts/Run/Runway/EndLevelHelicopterBehaviour.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "Scripts/Run/Runway/PoolManager.h"
#include "Scripts/Run/Track/FinishLineBehaviour.h"
#include "Scripts/Run/Track/HelicopterBehaviour.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Run/ContentSceneFixture.h"

namespace {

using namespace runtest;
using engine::Vector3;

class RunwayContent : public ContentScene {
protected:
    Run::MultiplierManager* Runway() const { return Run::MultiplierManager::Instance(); }
    Run::MultiplierPartGenerator* Generator() const { return Runway()->GetMultiplierPartGenerator(); }
    template <class T> T* InLevel() const {
        return levels->CurrentLevelInfo()->gameObject()->GetComponentInChildren<T>(true);
    }
    Run::HelicopterBehaviour* EndPad() const {
        for (auto* pad :
             levels->CurrentLevelInfo()->gameObject()->GetComponentsInChildren<Run::HelicopterBehaviour>(true))
            if (pad->m_IsEndLevel) return pad;
        return nullptr;
    }
};

TEST_F(RunwayContent, TheEndPieceLaysTheRunwayOutFromItsPool) {
    ASSERT_TRUE(Loaded());
    ASSERT_NE(Runway(), nullptr);
    ASSERT_TRUE(Runway()->transform()->IsChildOf(levels->CurrentLevelInfo()->transform()));  // one runway per level
    Run::MultiplierPartGenerator* generator = Generator();
    ASSERT_NE(generator, nullptr);
    const auto& tiles = generator->MultiplierParts();
    ASSERT_EQ(tiles.size(), 10u);
    const Corvane::ObjectPool* pool = Run::PoolManager::Instance()->MultiplierPartPool();
    EXPECT_EQ(pool->BusyCount(), 10);
    EXPECT_GT(pool->AvailableCount(), 0);  // room to recycle without growing

    const float size = Run::MultiplierPartGenerator::SizeZ();
    EXPECT_GT(size, 2.5f);  // a chest landing one unit short still lands on the chest's tile
    const Vector3 origin = Runway()->MinPosition()->position();
    const engine::Material* previous = nullptr;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const Run::MultiplierPart* tile = tiles[static_cast<std::size_t>(i)].Get();
        EXPECT_NEAR(tile->transform()->position().z, origin.z + size * static_cast<float>(i), 1e-4f);
        const std::string label = "x" + Run::MultiplierPart::FormatValue(1.0f + 0.2f * static_cast<float>(i));
        ASSERT_NE(tile->m_MultiplierTMPValue.Get(), nullptr);
        // The closed chest's tile hides its value under the chest.
        EXPECT_EQ(tile->m_MultiplierTMPValue->text(), i == 7 ? "" : label);
        const engine::Material* material = tile->m_MeshRenderer->sharedMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_NE(material, previous);  // neighbours never share a colour
        previous = material;
        EXPECT_EQ(tile->ChestNumber(), i == 7 ? 0 : -1);  // the next one stands on index 12
        EXPECT_EQ(Runway()->MultiplierIndexHasCurrency(i), i == 1 || i == 5 || i == 9);
        // The tile is ground for the runner landing in its middle.
        const Vector3 middle(0.0f, 0.0f, origin.z + size * (static_cast<float>(i) + 0.5f));
        EXPECT_TRUE(
            engine::Physics::Raycast(middle + Vector3::up * 0.1f, Vector3::down, 1.0f, character->m_GroundLayerMask));
    }

    // The gate, the end pad and the runway aim at one landing point; the finish line comes first.
    const auto* gate = InLevel<Run::EndLevelHelicopterBehaviour>();
    const Run::HelicopterBehaviour* pad = EndPad();
    const auto* finish = InLevel<Run::FinishLineBehaviour>();
    ASSERT_TRUE(gate && pad && finish);
    EXPECT_EQ(gate->m_HelicopterTarget.Get(), Runway()->m_HelicopterTarget.Get());
    EXPECT_EQ(pad->m_TargetHelicopterPosition.Get(), Runway()->m_HelicopterTarget.Get());
    EXPECT_LT(finish->transform()->position().z, gate->transform()->position().z);
    EXPECT_LT(gate->transform()->position().z, pad->transform()->position().z);
    EXPECT_LT(pad->m_TargetJumpPosition->position().z, origin.z);
}

TEST_F(RunwayContent, ALongEndFlightPicksUpTheCoinsFloatingOverTheRunway) {
    ASSERT_TRUE(Loaded());
    Level(2);  // level 3: coins appear over the runway, stars not yet
    game->data->endLevelDistanceSkill = 5;
    game->data->lastOpenChest = 0;  // the first chest stands on tile 7
    const float line = InLevel<Run::FinishLineBehaviour>()->transform()->position().z;
    Play();
    character->transform()->SetPosition(Vector3(0, 0, line - 2.0f));
    tool->m_BladeValue = levels->CurrentLevelInfo()->BladeValueMax();
    ASSERT_TRUE(RunUntil([this] { return levels->CharacterReachFinishLine(); }, 2.0f));
    world.RunFrames(1, kContentFrame);

    // The coin tiles short of the landing (indices 1 and 5; 9 lies past it) show a cluster each.
    std::vector<Run::EndLevelCollectibleCurrencyPart*> clusters =
        levels->CurrentLevelInfo()->gameObject()->GetComponentsInChildren<Run::EndLevelCollectibleCurrencyPart>(true);
    ASSERT_EQ(clusters.size(), 2u);
    std::sort(clusters.begin(), clusters.end(),
              [](const auto* a, const auto* b) { return a->transform()->position().z < b->transform()->position().z; });
    const float jumpY = EndPad()->m_TargetJumpPosition->position().y;
    int shown = 0;
    for (const auto* cluster : clusters) {
        EXPECT_TRUE(cluster->m_LevelCoinsAppear);
        EXPECT_FALSE(cluster->m_LevelStarsAppear);
        for (const auto& star : cluster->m_Stars) EXPECT_FALSE(star->activeSelf());
        for (const auto& coin : cluster->m_Coins) {
            ASSERT_TRUE(coin->activeSelf());
            ++shown;
            const float y = coin->transform()->position().y;  // on the flight line, at the runner's middle
            EXPECT_GT(y, 0.9f);
            EXPECT_LT(y, jumpY + 0.9f);
        }
    }
    EXPECT_EQ(shown, 6);

    // The runner steers into each cluster's lane as it comes.
    const int before = game->data->coins;
    std::size_t next = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (next < clusters.size() && RunnerZ() > clusters[next]->transform()->position().z - 4.0f) {
                character->m_MoveLateral->SetTargetLateralPos(clusters[next]->transform()->position().x, 0.15f);
                ++next;
            }
            return CurrentState() == State::WIN || CurrentState() == State::LOSE;
        },
        10.0f));

    EXPECT_EQ(CurrentState(), State::WIN);
    EXPECT_EQ(Runway()->MultiplierReachedIndex(), 7);  // the chest's tile
    EXPECT_EQ(game->data->lastOpenChest, 1);
    // The clusters picked up, and the chest's payment.
    const Run::MultiplierPart* landed = Runway()->LandedPart();
    ASSERT_NE(landed, nullptr);
    ASSERT_NE(landed->m_Chest.Get(), nullptr);
    EXPECT_FALSE(dynamic_cast<const Run::GoldenChest*>(landed->m_Chest.Get()));  // chest 0 is plain
    EXPECT_TRUE(landed->m_Chest->m_IsOpen);
    EXPECT_EQ(game->data->coins, before + shown + landed->m_Chest->m_CollectibleAmount);
    // An open chest pays once: a second opening does nothing.
    const int paid = game->data->coins;
    landed->m_Chest->OpenChest();
    RunUntil([] { return false; }, 3.0f);
    EXPECT_EQ(game->data->lastOpenChest, 1);
    EXPECT_EQ(game->data->coins, paid);
}

struct GoldenCase {
    int index, first, repetition;
    bool golden;
};
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << "chest " << c.index << " (first " << c.first << ", every " << c.repetition << ")";
}

TEST(ChestController, GoldenChestsFollowTheirNumberAlone) {
    const GoldenCase cases[] = {
        {0, 2, 3, false}, {1, 2, 3, false}, {2, 2, 3, true},   {3, 2, 3, false}, {4, 2, 3, false},
        {5, 2, 3, true},  {8, 2, 3, true},  {9, 2, 3, false},  {0, 0, 3, false}, {3, 0, 3, true},
        {2, 2, 0, true},  {5, 2, 0, false}, {5, 2, -1, false},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        EXPECT_EQ(Run::ChestController::IsGoldenChest(c.index, c.first, c.repetition), c.golden);
    }
}

struct Flight {
    int bladeValue;  // carried over the finish line (the level's maximum is 36)
    int tile;
    bool chest;
    friend void PrintTo(const Flight& f, std::ostream* os) {
        *os << "blade " << f.bladeValue << " lands on tile " << f.tile << (f.chest ? " (chest)" : "");
    }
};

class RunwayLanding : public RunwayContent, public ::testing::WithParamInterface<Flight> {};

TEST_P(RunwayLanding, LandsOnTheTileTheFinishValueEarnsAndWins) {
    const Flight f = GetParam();
    ASSERT_TRUE(Loaded());
    ASSERT_EQ(levels->CurrentLevelInfo()->BladeValueMax(), 36);
    const float line = InLevel<Run::FinishLineBehaviour>()->transform()->position().z;
    Play();
    character->transform()->SetPosition(Vector3(0, 0, line - 2.0f));
    tool->m_BladeValue = f.bladeValue;
    ASSERT_TRUE(RunUntil([this] { return CurrentState() == State::WIN || CurrentState() == State::LOSE; }, 10.0f));
    EXPECT_EQ(CurrentState(), State::WIN);
    EXPECT_EQ(Runway()->MultiplierReachedIndex(), f.tile);
    const float value = 1.0f + 0.2f * static_cast<float>(f.tile);
    EXPECT_FLOAT_EQ(Runway()->MultiplierReached(), value);
    EXPECT_EQ(levels->GetLevelWinCoins(false), static_cast<int>(100.0f * value));
    EXPECT_EQ(game->data->lastOpenChest, f.chest ? 1 : 0);
    EXPECT_EQ(game->data->level, 1);  // won
    // The runner stands on the tile it landed on, the tool drained and gone.
    const auto [part, start, end] = Runway()->GetMultiplierPartAndPositionWithIndex(Runway()->m_MultiplierPartsIndex);
    ASSERT_NE(part, nullptr);
    EXPECT_GT(RunnerZ(), start);
    EXPECT_LE(RunnerZ(), end + 0.1f);
    EXPECT_NEAR(character->transform()->position().y, 0.0f, 1e-3f);
    EXPECT_FALSE(character->IsDying());
    EXPECT_EQ(tool->m_BladeValue, tool->m_LimitBladeValue);
}

// With the maximum 36, 50 % and 90 % of it (18 and 32) span tiles 0 to 7, where the first chest
// stands.
INSTANTIATE_TEST_SUITE_P(FirstLevel, RunwayLanding,
                         ::testing::Values(Flight{0, 0, false}, Flight{24, 3, false}, Flight{36, 7, true}));

}  // namespace
