// The track content of the game played from the game scene: every hand-made level loads without a
// complaint, its triggers sit where the physics settings want them, and the real runner plays its
// coins, obstacles, bumpers, flights, water and finish line.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Corvane/Widgets/Shaker/Shaker.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Run/Camera/CameraManager.h"
#include "Scripts/Run/Character/MoveLateral.h"
#include "Scripts/Run/Level/LevelBrick.h"
#include "Scripts/Run/Level/LevelCreator.h"
#include "Scripts/Run/Runway/EndLevelHelicopterBehaviour.h"
#include "Scripts/Run/Track/BumperBehaviour.h"
#include "Scripts/Run/Track/ContextualEvents.h"
#include "Scripts/Run/Track/CurrencyBehaviour.h"
#include "Scripts/Run/Track/EndLevelInterface.h"
#include "Scripts/Run/Track/FinishLineBehaviour.h"
#include "Scripts/Run/Track/HelicopterBehaviour.h"
#include "Scripts/Run/Track/KeyBehaviour.h"
#include "Scripts/Run/Track/ObstacleBehaviour.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/LayerMask.h"
#include "tests/Scripts/Run/ContentSceneFixture.h"

namespace {

using namespace runtest;
using engine::GameObject;
using engine::Vector3;
using Run::LevelBrickType;

constexpr int kGroundMask = 1;  // the runner's ground probe (Prefabs/Run/Character.json)

class TrackContent : public ContentScene {
protected:
    // Puts the runner on the track at z (on its centre unless given x), running.
    void Teleport(float z, float x = 0.0f) {
        character->transform()->SetPosition(Vector3(x, 0, z));
        // Steering holds the runner where it was put.
        if (x != 0.0f) character->GetComponent<Run::MoveLateral>()->ActiveMove();
        world.RunFrames(1, kContentFrame);
    }
    int Coins() const { return game->data->coins; }
    int Plays(AudioEvents e) const {
        const auto& plays = Corvane::AudioManager::RecordedCalls().plays;
        return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                              [e](const auto& c) { return c.audioEvent == static_cast<int>(e); }));
    }
    template <class T> std::vector<T*> InLevel() const {
        return levels->CurrentLevelInfo()->gameObject()->GetComponentsInChildren<T>(true);
    }
    int ToolLayer() const { return tool->m_Trigger->gameObject()->layer(); }
};

TEST_F(TrackContent, EveryLevelLoadsAndItsMainPiecesComeFromTheLevelSystem) {
    engine::Log::Capture log;
    ASSERT_TRUE(Loaded());
    std::vector<std::string> mainPieces;
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        Level(level);
        ASSERT_NE(levels->CurrentLevelInfo(), nullptr);
        world.RunFrames(2, kContentFrame);
        EXPECT_GT(levels->CurrentLevelInfo()->BladeValueMax(), 0);
        for (Run::LevelBrick* brick : InLevel<Run::LevelBrick>()) {
            const int type = static_cast<int>(brick->GetLevelBrickType());
            if (type >= 3 && type <= 6) mainPieces.push_back(brick->gameObject()->name().substr(3));
        }
    }
    for (const auto& e : log.Entries()) ADD_FAILURE() << "unexpected log: " << e.text;
    std::sort(mainPieces.begin(), mainPieces.end());
    EXPECT_EQ(mainPieces,
              (std::vector<std::string>{"Bridge_2", "Bumper_1", "Bumper_2", "Helicopter_1", "Helicopter_2"}));

    // The generator draws from at least two helicopter and two bumper pieces.
    int helicopters = 0, bumpers = 0;
    for (const auto& handle : levels->m_LevelCreator->m_MainLevelBricks) {
        const Run::LevelBrick* brick = handle ? handle->GetComponent<Run::LevelBrick>() : nullptr;
        ASSERT_NE(brick, nullptr);
        helicopters += brick->GetLevelBrickType() == LevelBrickType::Helicopter;
        bumpers += brick->GetLevelBrickType() == LevelBrickType::Bumper;
    }
    EXPECT_GE(helicopters, 2);
    EXPECT_GE(bumpers, 2);
}

TEST_F(TrackContent, TriggersLieOffTheGroundAndTheRunnersOwnNeverHearTheTool) {
    ASSERT_TRUE(Loaded());
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        Level(level);
        int runnerOnly = 0;
        for (Run::DetectionBehaviour* trigger : InLevel<Run::DetectionBehaviour>()) {
            SCOPED_TRACE(trigger->gameObject()->name());
            const Corvane::PhysicsDetection3D* relay = trigger->m_ObstacleDetection.Get();
            ASSERT_NE(relay, nullptr);
            ASSERT_NE(relay->GetComponent<engine::Collider>(), nullptr);
            EXPECT_TRUE(relay->GetComponent<engine::Collider>()->isTrigger());
            const int layer = relay->gameObject()->layer();
            EXPECT_EQ((1 << layer) & kGroundMask, 0);  // the ground probe would take it for ground
            const bool forRunner =
                dynamic_cast<Run::FinishLineBehaviour*>(trigger) || dynamic_cast<Run::HelicopterBehaviour*>(trigger) ||
                dynamic_cast<Run::BumperBehaviour*>(trigger) || dynamic_cast<Run::ContextualEvents*>(trigger) ||
                dynamic_cast<Run::EndLevelHelicopterBehaviour*>(trigger);
            if (forRunner) {
                ++runnerOnly;
                EXPECT_FALSE(trigger->m_DetectStrimmer);
                EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(ToolLayer(), layer));
            } else {
                // Coins, keys and obstacles: the tool reaches them.
                EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(ToolLayer(), layer));
            }
            if (auto* obstacle = dynamic_cast<Run::ObstacleBehaviour*>(trigger)) {
                EXPECT_FALSE(obstacle->m_DetectCharacter);  // the runner passing never spends it
                EXPECT_GT(obstacle->m_Damage, 0);
                EXPECT_EQ(obstacle->m_Collider.Get(), relay->GetComponent<engine::Collider>());
            }
        }
        EXPECT_GE(runnerOnly, 3);  // at least the finish line, the end gate and the end pad
    }
    // The runner's bumper probe sees bumpers, and the water probe the water.
    for (Run::BumperBehaviour* bumper : InLevel<Run::BumperBehaviour>())
        EXPECT_NE((1 << bumper->gameObject()->layer()) & character->m_BumperLayerMask, 0);
    EXPECT_EQ(character->m_WaterLayer, 1 << engine::LayerMask::NameToLayer("Water"));
}

TEST_F(TrackContent, CoinsPayTheirAmountOnce) {
    ASSERT_TRUE(Loaded());
    const int before = Coins();
    Play();
    ASSERT_TRUE(RunUntil([this] { return RunnerZ() > 9.5f; }, 5.0f));
    world.RunFrames(2, kContentFrame);
    EXPECT_EQ(Coins(), before + 4);  // the start piece's row: four coins of one
    EXPECT_EQ(Plays(AudioEvents::CollectibleCollected), 4);
    for (Run::CurrencyBehaviour* coin : InLevel<Run::CurrencyBehaviour>())  // the row is gone
        EXPECT_GT(coin->transform()->position().z, 10.0f);
}

TEST_F(TrackContent, ARockChipsTheBladeOfTheToolThatHitsIt) {
    ASSERT_TRUE(Loaded());
    // The grass field's rock (world z 28) stands in the left lane.
    Run::ObstacleBehaviour* rock = nullptr;
    for (Run::ObstacleBehaviour* o : InLevel<Run::ObstacleBehaviour>())
        if (o->transform()->position().z > 25.0f && o->transform()->position().z < 30.0f) rock = o;
    ASSERT_NE(rock, nullptr);
    Play();
    // Into the rock's lane first, clear of the grass beside it; the tool runs well ahead of the
    // runner, so the blade is set before it can reach the rock.
    const float lane = rock->transform()->position().x;
    character->m_MoveLateral->SetTargetLateralPos(lane, 0.01f);
    world.RunFrames(3, kContentFrame);
    character->transform()->SetPosition(Vector3(lane, 0, 20.0f));
    world.RunFrames(1, kContentFrame);
    tool->m_BladeValue = 20;
    ASSERT_TRUE(RunUntil([this] { return RunnerZ() > 29.0f; }, 3.0f));
    EXPECT_EQ(tool->m_BladeValue, 20 - rock->m_Damage);
    EXPECT_TRUE(rock->m_AlreadyHit);
    EXPECT_FALSE(rock->m_ObjectMainState->activeSelf());
    EXPECT_TRUE(rock->m_ObjectSecondState->activeSelf());
    EXPECT_FALSE(rock->m_Collider->enabled());
    EXPECT_EQ(Plays(AudioEvents::Blade_Break), 1);
}

TEST_F(TrackContent, ABumperChainThrowsTheRunnerOverTheWaterThroughItsCoins) {
    ASSERT_TRUE(Loaded());
    Level(2);  // the chain piece starts at z 76
    Play();
    Teleport(70.0f);
    const int before = Coins();
    float lowest = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            lowest = std::min(lowest, character->transform()->position().y);
            return RunnerZ() > 106.0f || character->IsDying();
        },
        8.0f));
    EXPECT_FALSE(character->IsDying());
    EXPECT_TRUE(character->JumpCalls().empty());  // never met a gap on foot
    EXPECT_EQ(Plays(AudioEvents::Bumper), 2);     // launched, and launched again on landing
    EXPECT_GE(lowest, -0.01f);
    EXPECT_NEAR(character->transform()->position().y, 0.0f, 1e-3f);
    EXPECT_EQ(Coins(), before + 2 * 3 + 3);  // a coin of three at the top of each arc, then a row of one
}

TEST_F(TrackContent, ABumperThrowsTheRunnerOverTheWaterAsABoulderTumblesBesideTheLanding) {
    ASSERT_TRUE(Loaded());
    Level(1);  // the bumper piece starts at z 30
    Run::ContextualEvents* boulder = InLevel<Run::ContextualEvents>().front();
    const engine::Transform* shakerObject = Run::CameraManager::Instance()->m_Shaker.Get();
    ASSERT_NE(shakerObject, nullptr);
    const Corvane::Shaker* shaker = shakerObject->GetComponent<Corvane::Shaker>();
    const engine::Camera* camera = shakerObject->GetComponent<engine::Camera>();
    ASSERT_NE(shaker, nullptr);
    ASSERT_NE(camera, nullptr);
    Play();
    Teleport(28.0f);
    // The landing shakes the camera through its projection: the frustum leans off centre.
    bool shaken = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            shaken = shaken || camera->projectionMatrix()(0, 2) != 0.0f || camera->projectionMatrix()(1, 2) != 0.0f;
            return RunnerZ() > 50.0f || character->IsDying();
        },
        6.0f));
    EXPECT_FALSE(character->IsDying());
    EXPECT_TRUE(character->JumpCalls().empty());
    EXPECT_EQ(Plays(AudioEvents::Bumper), 1);
    // The boulder landed where the piece wants it, with its fall and the camera's shake.
    EXPECT_LT(Vector3::Distance(boulder->m_MovablePart->position(), boulder->m_EndPosition->position()), 1e-3f);
    EXPECT_EQ(Plays(AudioEvents::Obstacle_Falling), 1);
    EXPECT_TRUE(shaken);
    EXPECT_EQ(boulder->m_LandShakeParameters.Strength, 80.0f);
    world.RunFrames(static_cast<int>((boulder->m_LandShakeParameters.Duration + 0.1f) * 60.0f), kContentFrame);
    EXPECT_EQ(shaker->ShakesInProgress(), 0);
    EXPECT_EQ(camera->projectionMatrix()(0, 2), 0.0f);
    EXPECT_EQ(camera->projectionMatrix()(1, 2), 0.0f);
}

TEST_F(TrackContent, TheKeyOfTheFirstKeyLevelIsPickedUpOnce) {
    ASSERT_TRUE(Loaded());
    Level(1);  // level 2: a key level
    ASSERT_TRUE(levels->InKeyLevel(true));
    ASSERT_EQ(InLevel<Run::KeyBehaviour>().size(), 1u);
    const Vector3 at = InLevel<Run::KeyBehaviour>().front()->transform()->position();
    const float z = at.z;
    engine::FakeGameAnalytics::Current().ClearEvents();
    Play();
    Teleport(z - 4.0f, at.x);
    ASSERT_TRUE(RunUntil([&] { return RunnerZ() > z + 2.0f; }, 3.0f));
    world.RunFrames(2, kContentFrame);
    EXPECT_EQ(game->data->keyCount, 1);
    EXPECT_TRUE(game->data->keyRecovered);
    EXPECT_TRUE(InLevel<Run::KeyBehaviour>().empty());
    ASSERT_EQ(engine::FakeGameAnalytics::Current().DesignEvents().size(), 1u);
    EXPECT_EQ(engine::FakeGameAnalytics::Current().DesignEvents()[0].eventId, "key_pickup:0001");
}

TEST_F(TrackContent, AHelicopterFlightCarriesTheRunnerOverTheWaterThroughItsCoins) {
    ASSERT_TRUE(Loaded());
    Level(2);  // the helicopter piece starts at z 30
    Play();
    Teleport(27.0f);
    const int before = Coins();
    bool flew = false;
    engine::Subscription flights =
        Run::CharacterModel::OnActiveHelicopter.Subscribe([&flew](bool on) { flew = flew || on; });
    ASSERT_TRUE(RunUntil([&] { return RunnerZ() > 58.0f || character->IsDying(); }, 8.0f));
    EXPECT_TRUE(flew);
    EXPECT_FALSE(character->IsDying());
    EXPECT_TRUE(character->JumpCalls().empty());
    EXPECT_NEAR(character->transform()->position().y, 0.0f, 1e-3f);
    EXPECT_EQ(Coins(), before + 2 * 1 + 4 * 2);  // the run-up's two coins, the flight line's four of two
}

TEST_F(TrackContent, RunningOffTheEdgeIntoTheWaterLoses) {
    ASSERT_TRUE(Loaded());
    Level(2);
    Play();
    Teleport(37.2f);  // past the helicopter pad, before the bank ends at 39
    ASSERT_TRUE(RunUntil([this] { return CurrentState() == State::LOSE; }, 3.0f));
    ASSERT_EQ(character->JumpCalls().size(), 1u);
    EXPECT_TRUE(character->JumpCalls()[0].suicide);
    world.RunFrames(60, kContentFrame);  // the splash comes after the fall
    EXPECT_EQ(Plays(AudioEvents::Character_WaterSplash), 1);
    bool splash = false;
    for (const engine::Transform* t :
         levels->CurrentLevelInfo()->gameObject()->GetComponentsInChildren<engine::Transform>(true))
        splash = splash || t->gameObject()->name().rfind("WaterSplash", 0) == 0;
    EXPECT_TRUE(splash);
}

TEST_F(TrackContent, TheFinishLineFiresForTheRunnerNotForTheToolAhead) {
    ASSERT_TRUE(Loaded());
    Run::FinishLineBehaviour* finish = InLevel<Run::FinishLineBehaviour>().front();
    const float line = finish->transform()->position().z;
    const auto* toolTrigger = tool->m_Trigger->GetComponent<engine::SphereCollider>();
    ASSERT_NE(toolTrigger, nullptr);
    Run::EndLevelInterface::StartEndLevelCalls() = 0;
    Play();
    Teleport(line - 4.0f);
    tool->m_BladeValue = 7;
    bool toolCrossedFirst = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const bool toolOver = tool->m_Trigger->position().z > line + 0.25f;
            if (toolOver && !finish->m_HasCollide) toolCrossedFirst = true;
            return finish->m_HasCollide;
        },
        3.0f));
    EXPECT_TRUE(toolCrossedFirst);
    EXPECT_LT(RunnerZ(), line);  // the runner's capsule, not its centre, reached the line
    EXPECT_TRUE(levels->CharacterReachFinishLine());
    EXPECT_EQ(Run::EndLevelInterface::StartEndLevelCalls(), 1);
    EXPECT_EQ(tool->BladeValueInFinishLine(), std::min(7, levels->CurrentLevelInfo()->BladeValueMax()));
    EXPECT_EQ(Plays(AudioEvents::FinishLineReached), 1);
    EXPECT_TRUE(finish->FX_Confettis->activeSelf());
}

}  // namespace
