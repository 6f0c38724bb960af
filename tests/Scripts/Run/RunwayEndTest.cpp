// The end of the runway: the coins and stars over the tiles, the win panel's readout, the
// delayed end burst, the runway's teardown, and the end flight's speed and landing.
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/GameTemplate/GameType.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/LevelInfo.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/RunTypes.h"
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyController.h"
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyGroup.h"
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyPart.h"
#include "Scripts/Run/Runway/EndLevelHelicopterBehaviour.h"
#include "Scripts/Run/Runway/FXEndBehaviour.h"
#include "Scripts/Run/Runway/LevelPerformance.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "Scripts/Run/Runway/MultiplierPart.h"
#include "Scripts/Run/Runway/MultiplierPartGenerator.h"
#include "Scripts/Run/Runway/PoolManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/Scripts/Run/RunSceneFixture.h"

namespace {

using namespace Run;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTile = 4.0f;

// The game frame the runway reports to: a state manager and a game manager with a fresh record.
struct GameFrame {
    explicit GameFrame(Transform* parent)
        : type(engine::ScriptableObject::CreateInstance<Hollowmere::GameTemplate::GameType>()) {
        GameObject::Create("StateManager", parent)->AddComponent<Hollowmere::GameTemplate::StateManager>();
        game = GameObject::Create("GameManager", parent)->AddComponent<::GameManager>();
        game->gameType = type.get();
    }
    std::unique_ptr<Hollowmere::GameTemplate::GameType> type;
    ::GameManager* game = nullptr;
};

// A runway of ten 4-unit tiles from z = 0 (chests on indices 2, 7; coin groups on 1, 5, 9), each
// tile with a coin group of one spawn position, two cluster templates (A, B), the end gate and
// the collectibles' line from (0, 2, -10) to the gate's 50 % point raised by (0, 4, 30) (so the
// line ends at (0, 4, 32) while the flight aims at tile 0).
class RunwayEnd : public ::testing::Test {
protected:
    RunwayEnd() {
        RegisterRunTypes();
        Corvane::AudioManager::RecordedCalls() = {};
        GameObject* root = GameObject::Create("Game");
        root->SetActive(false);
        frame = std::make_unique<GameFrame>(root->transform());
        library = GameObject::Create("Library", root->transform())->AddComponent<Library>();
        library->m_MultiplierSizeZValue = kTile;
        levelTemplate = GameObject::CreateDetached("Level");
        levelTemplate->AddComponent<LevelInfo>();
        for (int i = 0; i < 6; ++i) library->m_Levels.emplace_back(levelTemplate);
        levels = GameObject::Create("LevelManager", root->transform())->AddComponent<LevelManager>();
        levels->m_Parent = GameObject::Create("Levels", root->transform())->transform();
        tool = GameObject::Create("Tool", root->transform())->AddComponent<CuttingObjectBehaviour>();

        clusterA = Cluster("ClusterA");
        clusterB = Cluster("ClusterB");
        tile = GameObject::Create("Tile");
        tile->SetActive(false);
        auto* part = tile->AddComponent<MultiplierPart>();
        GameObject* groupObject = GameObject::Create("Coins", tile->transform());
        auto* group = groupObject->AddComponent<EndLevelCollectibleCurrencyGroup>();
        Transform* spot = GameObject::Create("Spot", groupObject->transform())->transform();
        spot->SetLocalPosition(Vector3(1, 0, 2));
        group->m_AvailablePositions.emplace_back(spot);
        for (GameObject* cluster : {clusterA, clusterB})
            group->m_CollectiblePrefabs.emplace_back(cluster->GetComponent<EndLevelCollectibleCurrencyPart>());
        part->m_EndLevelCollectibleCurrencyGroup = group;

        pools = GameObject::Create("Pools", root->transform());
        auto* pool = pools->AddComponent<Corvane::ObjectPool>();
        pool->m_PooledObject = tile;
        pool->m_InitialCount = 10;
        pools->AddComponent<PoolManager>()->m_MultiplierPartPool = pool;
        runwayObject = GameObject::Create("Runway", root->transform());
        generator = runwayObject->AddComponent<MultiplierPartGenerator>();
        generator->m_InitialMultiplierCount = 10;
        generator->m_MultiplierPartLimitIndex = 1;
        runway = runwayObject->AddComponent<MultiplierManager>();
        runway->m_MultiplierPartGenerator = generator;
        Transform* target = GameObject::Create("Target", root->transform())->transform();
        runway->m_HelicopterTarget = target;
        gate = GameObject::Create("Gate", root->transform())->AddComponent<EndLevelHelicopterBehaviour>();
        gate->m_HelicopterTarget = target;
        line = GameObject::Create("Line", root->transform())->AddComponent<EndLevelCollectibleCurrencyController>();
        line->m_StartPos = GameObject::Create("LineStart", root->transform())->transform();
        line->m_StartPos->SetPosition(Vector3(0, 2, -10));
        line->m_EndPositionOffset = Vector3(0, 4, 30);
        line->m_EndLevelHelicopterBehaviour = gate;
        root->SetActive(true);
        world.RunFrames(2, kFrame);  // the runway in the first frame, the level after the menu
        if (!levels->CurrentLevelInfo()) levels->CreateLevel();
    }

    // A cluster template: coin C0 shown, coin C1 hidden as authored, star S0 hidden, at z 0..2.
    GameObject* Cluster(const char* name) {
        GameObject* go = GameObject::CreateDetached(name);
        auto* cluster = go->AddComponent<EndLevelCollectibleCurrencyPart>();
        int z = 0;
        using Piece = std::tuple<const char*, bool, bool>;
        for (auto [piece, active, isCoin] :
             {Piece{"C0", true, true}, Piece{"C1", false, true}, Piece{"S0", false, false}}) {
            GameObject* child = GameObject::Create(piece, go->transform());
            child->transform()->SetLocalPosition(Vector3(0, -5, static_cast<float>(z++)));
            child->SetActive(active);
            (isCoin ? cluster->m_Coins : cluster->m_Stars).emplace_back(child);
        }
        return go;
    }

    // The level of 1-based number `level` in hand.
    void BuildLevel(int level) {
        frame->game->data->level = level - 1;
        levels->CreateLevel();
        ASSERT_EQ(levels->LevelIndex(), level);
    }

    MultiplierPart* Tile(int listPosition) {
        return generator->MultiplierParts()[static_cast<std::size_t>(listPosition)].Get();
    }
    EndLevelCollectibleCurrencyGroup* Group(int listPosition) {
        return Tile(listPosition)->m_EndLevelCollectibleCurrencyGroup.Get();
    }
    // The clusters spawned under the level, as (template name, z) pairs in spawn order.
    std::vector<std::pair<std::string, float>> Spawned() const {
        std::vector<std::pair<std::string, float>> out;
        for (EndLevelCollectibleCurrencyPart* c : engine::FindObjectsOfType<EndLevelCollectibleCurrencyPart>()) {
            EXPECT_EQ(c->transform()->parent(), levels->CurrentLevelInfo()->transform());
            out.emplace_back(c->gameObject()->name(), c->transform()->position().z);
        }
        return out;
    }

    gametest::PrefsForTest prefs;
    engine::World world;
    engine::Log::Capture log;
    std::unique_ptr<GameFrame> frame;
    Library* library = nullptr;
    GameObject* levelTemplate = nullptr;
    LevelManager* levels = nullptr;
    CuttingObjectBehaviour* tool = nullptr;
    GameObject* clusterA = nullptr;
    GameObject* clusterB = nullptr;
    GameObject* tile = nullptr;
    GameObject* pools = nullptr;
    GameObject* runwayObject = nullptr;
    MultiplierPartGenerator* generator = nullptr;
    MultiplierManager* runway = nullptr;
    EndLevelHelicopterBehaviour* gate = nullptr;
    EndLevelCollectibleCurrencyController* line = nullptr;
};

TEST_F(RunwayEnd, CoinTilesSpawnAtTheFinishLineUnlessTooCloseToTheLineEnd) {
    ASSERT_EQ(generator->MultiplierParts().size(), 10u);
    ASSERT_EQ(generator->CurrencyCount(), 3);
    EXPECT_TRUE(Spawned().empty());  // nothing before the finish line

    levels->NotifyCharacterReachFinishLine();
    // Three groups were counted when the runner crossed: every cluster is template 3 mod 2 (B),
    // at its tile's spot; tile 9 (z 36) lies within 5 units of the line end (z 32), beyond it.
    using Spawn = std::pair<std::string, float>;
    EXPECT_EQ(Spawned(), (std::vector<Spawn>{{"ClusterB(Clone)", 4 + 2}, {"ClusterB(Clone)", 20 + 2}}));

    // Tiles laid out after the crossing spawn at once with the count as it stands: index 13 with
    // three groups counted (B), index 17 with four (A).
    line->m_EndPositionOffset = Vector3(0, 4, 100);
    for (int i = 0; i < 8; ++i) generator->ManageMultiplierPart(generator->AddMultiplierPart());
    const std::vector<Spawn> all = Spawned();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], (Spawn{"ClusterB(Clone)", 13 * kTile + 2}));
    EXPECT_EQ(all[3], (Spawn{"ClusterA(Clone)", 17 * kTile + 2}));
    EXPECT_EQ(generator->CurrencyCount(), 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(RunwayEnd, AGroupSpawnsUpToMaxSpawnableDistanceBeforeTheLineEndAndOnlyOnCoinTiles) {
    levels->NotifyCharacterReachFinishLine();
    EndLevelCollectibleCurrencyGroup* ninth = Group(9);  // z 36
    struct Case {
        float endOffsetZ;  // the line ends 2 units further
        bool spawns;
    };
    for (const Case c : {Case{38.9f, false}, Case{39.0f, true}, Case{45.0f, true}}) {
        line->m_EndPositionOffset = Vector3(0, 4, c.endOffsetZ);
        EXPECT_EQ(ninth->TrySpawnCollectibles() != nullptr, c.spawns) << c.endOffsetZ;
    }
    line->m_EndPositionOffset = Vector3(0, 4, 100);
    EXPECT_FALSE(Group(2)->m_CanSpawnCurrency);
    EXPECT_EQ(Group(2)->TrySpawnCollectibles(), nullptr);
}

TEST_F(RunwayEnd, ClustersShowWhatTheLevelUnlockedOnTheLine) {
    library->LevelCoinsAppear = 3;
    library->LevelStarsAppear = 5;
    struct Case {
        int level;
        bool c0, c1, s0;
    };
    // Before level 3 nothing; from 3 the coins; from 5 the stars, the coins as authored.
    const Case cases[] = {{2, false, false, false},
                          {3, true, true, false},
                          {4, true, true, false},
                          {5, true, false, true},
                          {6, true, false, true}};
    for (const Case& c : cases) {
        BuildLevel(c.level);
        auto* cluster = engine::Instantiate(clusterA->GetComponent<EndLevelCollectibleCurrencyPart>(),
                                            Vector3(0, 0, 11), engine::Quaternion::identity, nullptr);
        EXPECT_EQ(cluster->m_LevelCoinsAppear, c.level >= 3);
        EXPECT_EQ(cluster->m_LevelStarsAppear, c.level >= 5);
        const bool shown[] = {c.c0, c.c1, c.s0};
        const GameObject* pieces[] = {cluster->m_Coins[0].Get(), cluster->m_Coins[1].Get(), cluster->m_Stars[0].Get()};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pieces[i]->activeSelf(), shown[i]) << c.level << " " << pieces[i]->name();
            // Shown pieces sit on the line (from y 2 at z -10 to y 4 at z 32); hidden ones stay.
            const float z = 11.0f + static_cast<float>(i);
            const float y = shown[i] ? 2.0f + 2.0f * (z + 10.0f) / 42.0f : -5.0f;
            EXPECT_NEAR(pieces[i]->transform()->position().y, y, 1e-4f) << c.level << " " << pieces[i]->name();
        }
        engine::DestroyImmediate(cluster->gameObject());
    }
}

TEST_F(RunwayEnd, TheLineHeightIsHeldAtItsEnds) {
    struct Case {
        float z, y;
    };
    for (const Case c : {Case{-30, 2}, Case{-10, 2}, Case{11, 3}, Case{32, 4}, Case{80, 4}})
        EXPECT_FLOAT_EQ(line->GetYPositionByZPosition(c.z), c.y) << c.z;
    EXPECT_EQ(line->m_StartPosition, Vector3(0, 2, -10));
    EXPECT_EQ(line->m_EndPosition, Vector3(0, 4, 32));

    // A line of no length: no division, the start height before it and the end's from it.
    line->m_EndPositionOffset = Vector3(0, 4, -12);
    EXPECT_FLOAT_EQ(line->GetYPositionByZPosition(-11), 2.0f);
    EXPECT_FLOAT_EQ(line->GetYPositionByZPosition(-10), 4.0f);
}

TEST_F(RunwayEnd, TheWinPanelReadsCoinsPerWinTheMultiplierAndTheirProduct) {
    frame->game->m_CoinPerWin = 50;
    runway->m_MultiplierReached = 1.4f;
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    auto text = [panel](const char* name) {
        return GameObject::Create(name, panel->transform())->AddComponent<engine::Text>();
    };
    auto* readout = panel->AddComponent<LevelPerformance>();
    readout->m_CoinText = text("Coins");
    readout->m_MultiplierText = text("Multiplier");
    readout->m_TotalText = text("Total");
    panel->SetActive(true);
    EXPECT_EQ(readout->m_CoinText->text(), "50");
    EXPECT_EQ(readout->m_MultiplierText->text(), "x1.4");
    EXPECT_EQ(readout->m_TotalText->text(), "70");

    // Shown again after a landing on x2.0 with a prefix of the content's choosing.
    panel->SetActive(false);
    runway->m_MultiplierReached = 2.0f;
    readout->m_MultiplierPrefix = "X ";
    panel->SetActive(true);
    EXPECT_EQ(readout->m_MultiplierText->text(), "X 2.0");
    EXPECT_EQ(readout->m_TotalText->text(), "100");
}

TEST_F(RunwayEnd, TheEndBurstWaitsItsDelayThenPlaysWithChildrenAndSounds) {
    GameObject* go = GameObject::Create("FXEnd");
    go->SetActive(false);
    auto* burst = go->AddComponent<FXEndBehaviour>();
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    auto* child = GameObject::Create("Sparks", go->transform())->AddComponent<engine::ParticleSystem>();
    for (engine::ParticleSystem* p : {fx, child}) p->m_PlayOnAwake = false;
    burst->m_ParticleSystem = fx;
    burst->m_PlayDelay = 0.5f;
    auto explosions = [] {
        int n = 0;
        for (const auto& call : Corvane::AudioManager::RecordedCalls().plays)
            n += call.audioEvent == static_cast<int>(AudioEvents::FinishLine_Explosion);
        return n;
    };
    go->SetActive(true);  // enabling starts the wait
    world.RunFrames(24, kFrame);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(explosions(), 0);
    burst->Play();  // restarts it
    world.RunFrames(24, kFrame);
    EXPECT_FALSE(fx->isPlaying());
    world.RunFrames(12, kFrame);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(explosions(), 1);
}

// Landing on the next chest's tile opens its chest; when the runway goes the chest is closed,
// and the teardown copes with the tiles, the pool or the generator being gone first.
TEST_F(RunwayEnd, TheRunwayTearsDownWhateverWentFirst) {
    enum class First { Nothing, LandedTile, Pools, Generator, SameFrame };
    for (First first : {First::Nothing, First::LandedTile, First::Pools, First::Generator, First::SameFrame}) {
        SCOPED_TRACE(static_cast<int>(first));
        if (!MultiplierManager::Instance()) {  // the previous case took the runway down: build it again
            runwayObject = GameObject::Create("Runway");
            runwayObject->SetActive(false);
            if (!PoolManager::Instance()) {
                pools = GameObject::Create("Pools");
                pools->SetActive(false);
                auto* pool = pools->AddComponent<Corvane::ObjectPool>();
                pool->m_PooledObject = tile;
                pool->m_InitialCount = 10;
                pools->AddComponent<PoolManager>()->m_MultiplierPartPool = pool;
                pools->SetActive(true);
            }
            generator = runwayObject->AddComponent<MultiplierPartGenerator>();
            generator->m_InitialMultiplierCount = 10;
            runway = runwayObject->AddComponent<MultiplierManager>();
            runway->m_MultiplierPartGenerator = generator;
            runway->m_HelicopterTarget = gate->m_HelicopterTarget;
            runwayObject->SetActive(true);
            world.RunFrames(1, kFrame);
        }
        frame->game->data->lastOpenChest = 0;
        gate->m_HelicopterTarget->SetPosition(Vector3(0, 0, 2 * kTile + 1.6f));
        runway->MultiplierPartReached();
        MultiplierPart* landed = runway->LandedPart();
        ASSERT_NE(landed, nullptr);
        EXPECT_EQ(landed->MultiplierIndex(), 2);
        EXPECT_TRUE(landed->IsChestOpen());
        EXPECT_EQ(frame->game->data->lastOpenChest, 1);
        const engine::Handle<MultiplierPart> kept(landed);

        switch (first) {
            case First::Nothing: break;
            case First::LandedTile: engine::DestroyImmediate(landed->gameObject()); break;
            case First::Pools: engine::DestroyImmediate(pools); break;
            case First::Generator: engine::DestroyImmediate(generator); break;
            case First::SameFrame: engine::Destroy(pools); break;
        }
        engine::Destroy(runwayObject);
        world.RunFrames(1, kFrame);
        EXPECT_EQ(MultiplierManager::Instance(), nullptr);
        if (MultiplierPart* survivor = kept.Get()) {
            EXPECT_FALSE(survivor->IsChestOpen());
            // Back in the pool, unless the generator that knew the live tiles went first.
            EXPECT_EQ(survivor->gameObject()->activeSelf(), first == First::Generator);
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(RunwayEnd, ContentNamesTheEndComponents) {
    for (const char* name : {"Game.EndLevelCollectibleCurrencyController", "Game.EndLevelCollectibleCurrencyGroup",
                             "Game.EndLevelCollectibleCurrencyPart", "Game.FXEndBehaviour", "Game.LevelPerformance",
                             "Game.KeyBehaviour", "Game.CuttingObjectSizeBehaviour"})
        EXPECT_NE(engine::TypeRegistry::Find(name), nullptr) << name;
}

// The end flight in the small run scene, with a game manager for the distance upgrade.
class EndFlight : public runtest::RunScene {
protected:
    EndFlight() {
        GameObject* root = GameObject::Create("Game");
        root->SetActive(false);
        frame = std::make_unique<GameFrame>(root->transform());
        root->SetActive(true);
        library->m_MultiplierSizeZValue = kTile;
        BuildRunner();
    }

    // Flies from where the runner stands to `target`; the runner's z when it lands.
    float FlyTo(Transform* target) {
        float landedZ = NAN;
        engine::Subscription landing = CharacterModel::OnActiveHelicopter.Subscribe([&](bool flying) {
            if (!flying) landedZ = character->transform()->position().z;
        });
        character->TriggerJumpBeforeHelicopter(character->transform(), target, true);
        Run(4.0f);
        return landedZ;
    }

    gametest::PrefsForTest prefs;
    std::unique_ptr<GameFrame> frame;
};

TEST_F(EndFlight, TheSpeedFactorFollowsTheUpgradeEvenWhenItHasOneLevel) {
    struct Case {
        int top, skill;
        float factor;
    };
    // Defaults 1..3 over levels 1..15; an upgrade whose top is level 1 has no slope.
    const Case cases[] = {{15, 1, 1}, {15, 8, 2}, {15, 15, 3}, {15, 40, 3}, {1, 1, 3}, {1, 4, 3}, {1, 0, 1}};
    for (const Case& c : cases) {
        character->m_MaxEndLevelHelicopter = c.top;
        frame->game->data->endLevelDistanceSkill = c.skill;
        EXPECT_FLOAT_EQ(character->EndFlightSpeedFactor(), c.factor) << c.top << " " << c.skill;
    }
}

// The runway chose tile 10 (40 % in, z 41.6). The library doubles every forward speed and the
// upgrade doubles the flight's: the timing and the motion must both use 8 x 2 x 2, or the runner
// lands on another tile than the one the runway pays.
TEST_F(EndFlight, TheEndFlightLandsOnTheTileTheRunwayChose) {
    library->m_ForwardSpeedMultiplicator = 2.0f;
    frame->game->data->endLevelDistanceSkill = 8;
    forward->SetForwardSpeed(8.0f, true);
    forward->ActiveMove();
    tool->m_LimitBladeValue = 10;
    tool->m_BladeValue = 10;  // nothing to drain: a tween without a step
    Transform* target = GameObject::Create("Target")->transform();
    target->SetPosition(Vector3(0, 1, 10 * kTile + 0.4f * kTile));
    const float landed = FlyTo(target);
    ASSERT_FALSE(std::isnan(landed));
    EXPECT_NEAR(landed, target->position().z, 32.0f * runtest::kStep);
    EXPECT_EQ(std::ceil(landed / kTile) - 1, 10.0f);
    EXPECT_EQ(tool->m_BladeValue, 10);
}

TEST_F(EndFlight, AnEndFlightAtSpeedZeroLandsWhereItStands) {
    frame->game->data->endLevelDistanceSkill = 8;
    Transform* target = GameObject::Create("Target")->transform();
    target->SetPosition(Vector3(0, 1, 20));
    const float landed = FlyTo(target);
    EXPECT_FLOAT_EQ(landed, 0.0f);
    EXPECT_TRUE(std::isfinite(character->transform()->position().y));
}

}  // namespace
