// From the blade value at the finish line to the runway tile the end flight lands on: the level
// maps the value to a target index, the gate places the flight target there, the runway reads
// the tile under it.
#include <gtest/gtest.h>

#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/GameTemplate/GameType.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Runway/EndLevelHelicopterBehaviour.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "Scripts/Run/Runway/MultiplierPart.h"
#include "Scripts/Run/Runway/MultiplierPartGenerator.h"
#include "Scripts/Run/Runway/PoolManager.h"
#include "engine/core/Log.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/Scripts/Run/LevelContentFixture.h"

namespace {

using namespace runtest;
using engine::GameObject;

// Builds a ten-tile runway with a level, a tool and a game manager, then feeds chosen blade values
// through the end-flight chain without flying a runner. The gate and the runway share one target
// transform: the gate moves it and the runway looks up the tile beneath it, so the gate has to go
// first. The inputs are the tool's finish value plus the distance skill and opened chests in the
// game data.
class RunwayTarget : public ::testing::Test {
protected:
    RunwayTarget() : type(engine::ScriptableObject::CreateInstance<Hollowmere::GameTemplate::GameType>()) {
        GameObject* root = GameObject::Create("Game");
        // The root stays inactive until every reference below is set, so no component under it
        // starts with half of its fields filled in.
        root->SetActive(false);
        auto add = [root](const char* name) { return GameObject::Create(name, root->transform()); };
        add("StateManager")->AddComponent<Hollowmere::GameTemplate::StateManager>();
        game = add("GameManager")->AddComponent<::GameManager>();
        game->gameType = type.get();
        library = add("Library")->AddComponent<Library>();
        library->m_MultiplierSizeZValue = 4.0f;
        for (int i = 0; i < 2; ++i) library->m_Levels.emplace_back(content.templates[static_cast<std::size_t>(i)]);
        levels = add("LevelManager")->AddComponent<Run::LevelManager>();
        levels->m_Parent = add("Levels")->transform();
        levels->m_LevelCreator = content.creator;
        tool = add("Tool")->AddComponent<CuttingObjectBehaviour>();

        // The pool's template, inactive and outside the root, so that it does not act as a runway
        // tile itself.
        GameObject* tile = GameObject::Create("Tile");
        tile->SetActive(false);
        tile->AddComponent<MultiplierPart>();
        GameObject* runwayObject = add("Runway");
        auto* pool = runwayObject->AddComponent<Corvane::ObjectPool>();
        pool->m_PooledObject = tile;
        // Ten pooled tiles cover the ten that the generator lays out at the start.
        pool->m_InitialCount = 10;
        runwayObject->AddComponent<PoolManager>()->m_MultiplierPartPool = pool;
        generator = runwayObject->AddComponent<MultiplierPartGenerator>();
        generator->m_InitialMultiplierCount = 10;
        generator->m_MultiplierPartLimitIndex = 1;
        runway = runwayObject->AddComponent<MultiplierManager>();
        runway->m_MultiplierPartGenerator = generator;
        engine::Transform* target = GameObject::Create("Target")->transform();
        runway->m_HelicopterTarget = target;
        gate = add("Gate")->AddComponent<EndLevelHelicopterBehaviour>();
        gate->m_HelicopterTarget = target;
        root->SetActive(true);
        world.RunFrames(1, 1.0f / 60.0f);  // builds the level and the runway
    }

    gametest::PrefsForTest prefs;
    engine::World world;
    engine::Log::Capture log;
    LevelContent content;
    // Owned by the fixture, while the game manager is handed the raw pointer. Declared after the
    // world, it is created once the world exists.
    std::unique_ptr<Hollowmere::GameTemplate::GameType> type;
    ::GameManager* game = nullptr;
    Library* library = nullptr;
    Run::LevelManager* levels = nullptr;
    CuttingObjectBehaviour* tool = nullptr;
    MultiplierPartGenerator* generator = nullptr;
    MultiplierManager* runway = nullptr;
    EndLevelHelicopterBehaviour* gate = nullptr;
};

TEST_F(RunwayTarget, TheFinishValuePicksTheTileTheFlightLandsOn) {
    ASSERT_NE(levels->CurrentLevelInfo(), nullptr);
    ASSERT_EQ(generator->MultiplierParts().size(), 10u);
    // Fixes the scale whatever the level template says: with a maximum of 100, the values below
    // read as percentages.
    levels->CurrentLevelInfo()->m_BladeValueMax = 100;
    struct Case {
        // Value 95 at skill 1 lands on tile 2 with no chest opened but on tile 3 with one, so the
        // first result is the cap at work. At one opened chest, skill 2 takes the same 95 one tile
        // further, to 4.
        int value, skill, openedChests, tile;
    };
    // With no chest opened the next chest is tile 2, which caps every target.
    const Case cases[] = {
        {50, 1, 0, 0}, {70, 1, 0, 1}, {95, 1, 0, 2}, {10, 1, 0, 0},
        {95, 1, 1, 3}, {70, 2, 1, 2}, {95, 2, 1, 4}, {60, 1, 1, 1},
    };
    for (const Case& c : cases) {
        tool->m_BladeValueInFinishLine = c.value;
        game->data->endLevelDistanceSkill = c.skill;
        game->data->lastOpenChest = c.openedChests;
        gate->SetHelicopterTargetPosition();
        runway->ComputeMultiplierReached();
        EXPECT_EQ(runway->MultiplierReachedIndex(), c.tile) << c.value << " " << c.skill << " " << c.openedChests;
        // The index alone is not enough: the multiplier must be the one the chosen tile itself
        // carries.
        EXPECT_FLOAT_EQ(runway->MultiplierReached(),
                        generator->MultiplierParts()[static_cast<std::size_t>(c.tile)]->MultiplierValue());
    }
}

}  // namespace
