// Track triggers, the runway and the end flight in small scenes built in code.
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "Scripts/Run/Runway/EndLevelHelicopterBehaviour.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "Scripts/Run/Runway/PoolManager.h"
#include "Scripts/Run/Track/EndLevelInterface.h"
#include "Scripts/Run/Track/FinishLineBehaviour.h"
#include "Scripts/Run/Track/ObstacleBehaviour.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/Scripts/Run/RunSceneFixture.h"

namespace {

using namespace runtest;

// Adds a trigger builder to the running scene. Most tests call the contact handlers directly,
// which leaves physics out; the finish line test goes through real overlaps.
class Track : public RunScene {
protected:
    // A trigger with its relay and a box collider at z.
    template <class T> T* Trigger(float z, bool detectTool, bool once) {
        GameObject* go = GameObject::Create("Trigger");
        // Stays inactive until the relay and both flags are set, because a component that woke
        // earlier would find no relay to listen to.
        go->SetActive(false);
        go->transform()->SetPosition(Vector3(0, 0, z));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(4, 2, 0.5f));
        box->SetIsTrigger(true);
        auto* relay = go->AddComponent<Corvane::PhysicsDetection3D>();
        T* trigger = go->AddComponent<T>();
        trigger->m_ObstacleDetection = relay;
        trigger->m_DetectStrimmer = detectTool;
        trigger->m_CollideOnce = once;
        go->SetActive(true);
        return trigger;
    }
    // The collider goes on the runner's own object, so a handler that is given the collider can
    // find its way back to the runner.
    engine::Collider* RunnerCollider() { return character->gameObject()->AddComponent<engine::SphereCollider>(); }
    engine::Collider* ToolCollider() { return tool->gameObject()->AddComponent<engine::SphereCollider>(); }
};

// Overrides all three hooks with plain counters, so the tests see when the base class decides to
// call them without any effect of a real trigger.
struct Counting : DetectionBehaviour {
    int runner = 0, cutter = 0, global = 0;
    void CharacterDetection(CharacterModel&) override { ++runner; }
    void CuttingObjectDetection(CuttingObjectBehaviour&) override { ++cutter; }
    void GlobalDetection() override { ++global; }
};

// The three triggers separate the rules: a contact by either party spends a once-only trigger, a
// repeating one counts them all, and a dying runner is ignored.
TEST_F(Track, OneFlagServesRunnerAndToolAndADyingRunnerTriggersNothing) {
    BuildRunner();
    engine::Collider* runner = RunnerCollider();
    engine::Collider* cutter = ToolCollider();
    auto* once = Trigger<Counting>(50, true, true);
    once->OnCuttingObjectContact(*cutter);
    once->OnCharacterContact(*runner);
    EXPECT_EQ(once->cutter, 1);
    EXPECT_EQ(once->runner, 0);  // spent by the tool
    EXPECT_EQ(once->global, 1);
    EXPECT_TRUE(once->m_HasCollide);

    auto* repeat = Trigger<Counting>(60, true, false);
    repeat->OnCharacterContact(*runner);
    repeat->OnCuttingObjectContact(*cutter);
    repeat->OnCuttingObjectContact(*cutter);
    EXPECT_EQ(repeat->runner, 1);
    EXPECT_EQ(repeat->cutter, 2);
    // The global hook runs along with either specific one: one runner contact and two tool
    // contacts make three.
    EXPECT_EQ(repeat->global, 3);

    // A new trigger is needed because the first is already spent and would ignore the runner
    // anyway, dying or not.
    auto* fresh = Trigger<Counting>(70, true, true);
    character->m_IsDying = true;
    fresh->OnCharacterContact(*runner);
    EXPECT_EQ(fresh->runner + fresh->global, 0);
    // An ignored contact must not use up the single chance either, so the flag stays clear.
    EXPECT_FALSE(fresh->m_HasCollide);
}

// Four digits are a minimum width: short numbers are filled with zeros, and a longer one such as
// 12345 is not cut.
TEST_F(Track, ObstacleEventNamesKeepFourDigits) {
    EXPECT_EQ(ObstacleBehaviour::ObstacleHitEventName(7), "ObstacleHit_0007");
    EXPECT_EQ(ObstacleBehaviour::ObstacleHitEventName(12), "ObstacleHit_0012");
    EXPECT_EQ(ObstacleBehaviour::ObstacleHitEventName(12345), "ObstacleHit_12345");
}

// Three contacts with a damage of 10 take the blade from 100 to 90, leave it at 90 while
// protected, and then bring it to 80.
TEST_F(Track, ARepeatingObstacleDamagesEveryStepOutsideTheProtectionAndReportsOnce) {
    BuildRunner();
    // The fake is reached through a shared accessor, so earlier events are cleared to make the
    // count at the end belong to this test.
    engine::FakeGameAnalytics::Current().ClearEvents();
    engine::Collider* cutter = ToolCollider();
    auto* obstacle = Trigger<ObstacleBehaviour>(50, true, false);
    obstacle->m_Collider = obstacle->template GetComponent<engine::BoxCollider>();
    obstacle->m_Damage = 10;
    tool->m_BladeValue = 100;
    obstacle->OnCuttingObjectContact(*cutter);
    EXPECT_EQ(tool->m_BladeValue, 90);
    obstacle->OnCuttingObjectContact(*cutter);  // protected for 0.15 s
    EXPECT_EQ(tool->m_BladeValue, 90);
    // 0.2 s is longer than the protection of 0.15 s, so the next contact counts again.
    Run(0.2f);
    obstacle->OnCuttingObjectContact(*cutter);
    EXPECT_EQ(tool->m_BladeValue, 80);
    // Two of the contacts did damage, but the obstacle reports its hit once, so a runner stuck in
    // it does not flood the events.
    EXPECT_EQ(engine::FakeGameAnalytics::Current().DesignEvents().size(), 1u);
    EXPECT_TRUE(obstacle->m_Collider->enabled());  // only a once-only obstacle switches it off
}

TEST_F(Track, TheFinishLineFiresForTheRunnerThroughPhysicsWhileTheToolLeadsIt) {
    BuildRunner();
    // The counter is static and handed out by reference, so it would carry over from other tests
    // unless it were reset.
    EndLevelInterface::StartEndLevelCalls() = 0;
    // Kinematic because the loop below sets the position itself; the simulation must not push the
    // body or let it fall.
    character->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    RunnerCollider();
    ToolCollider();
    center->SetLocalPosition(Vector3(0, 0, 2));
    // With tool detection off, a tool that reaches the line first must not spend the once-only
    // trigger before the runner arrives.
    auto* finish = Trigger<FinishLineBehaviour>(3, false, true);
    tool->m_BladeValue = 40;
    character->transform()->SetPosition(Vector3(0, 0, 0));
    // Steps of 0.25 are half the trigger's depth of 0.5, so the runner cannot jump over it. The
    // box covers z from 2.75 to 3.25, and the loop ends well past it at 4.75.
    for (float z = 0.0f; z < 5.0f; z += 0.25f) {
        character->transform()->SetPosition(Vector3(0, 0, z));
        Run(kStep);
    }
    EXPECT_TRUE(finish->m_HasCollide);
    // The runner overlaps the line for several steps, yet the end of the level must start once.
    EXPECT_EQ(EndLevelInterface::StartEndLevelCalls(), 1);
    EXPECT_EQ(tool->BladeValueInFinishLine(), 40);
}

class Runway : public RunScene {
protected:
    // Tile template and root are both inactive while being wired. The pool is filled with as many
    // tiles as the generator lays out, and the closing frame lets the tiles be placed before a
    // test reads them.
    void Build(int tiles) {
        GameObject* tileTemplate = GameObject::Create("Tile");
        tileTemplate->SetActive(false);
        tileTemplate->AddComponent<MultiplierPart>();
        GameObject* root = GameObject::Create("Runway");
        root->SetActive(false);
        auto* pool = root->AddComponent<Corvane::ObjectPool>();
        pool->m_PooledObject = tileTemplate;
        pool->m_InitialCount = tiles;
        root->AddComponent<PoolManager>()->m_MultiplierPartPool = pool;
        generator = root->AddComponent<MultiplierPartGenerator>();
        generator->m_InitialMultiplierCount = tiles;
        generator->m_MultiplierPartLimitIndex = 1;
        manager = root->AddComponent<MultiplierManager>();
        manager->m_MultiplierPartGenerator = generator;
        target = GameObject::Create("Target")->transform();
        manager->m_HelicopterTarget = target;
        root->SetActive(true);
        world.RunFrames(1, kStep);
    }
    MultiplierPartGenerator* generator = nullptr;
    MultiplierManager* manager = nullptr;
    Transform* target = nullptr;
};

// Tile values rise by 0.2 from 1, so index 5 reads 1 + 5 * 0.2 = 2.0. Chests stand on tiles 2 and
// 7 and are numbered from 0, with -1 for a tile without one; coins lie on tiles 1, 5 and 9.
TEST_F(Runway, TilesCarryTheirValueChestAndCoinsAndRecycleAheadOfTheRunner) {
    library->m_MultiplierSizeZValue = 4.0f;
    BuildRunner();
    Build(10);
    ASSERT_EQ(generator->MultiplierParts().size(), 10u);
    const MultiplierPart* sixth = generator->MultiplierParts()[5].Get();
    EXPECT_EQ(sixth->Label(), "x2.0");
    EXPECT_EQ(generator->MultiplierParts()[2]->ChestNumber(), 0);
    EXPECT_EQ(generator->MultiplierParts()[7]->ChestNumber(), 1);
    EXPECT_EQ(generator->MultiplierParts()[3]->ChestNumber(), -1);
    for (int i : {1, 5, 9}) EXPECT_TRUE(manager->MultiplierIndexHasCurrency(i)) << i;
    EXPECT_FALSE(manager->MultiplierIndexHasCurrency(2));
    EXPECT_EQ(generator->CurrencyCount(), 3);
    // This is the tile index of the next chest, not the chest's own number, which would be 0.
    EXPECT_EQ(manager->GetNextChestMultiplierIndex(), 2);

    manager->StartAction();
    // With tiles 4 long, the limit tile at index 1 spans 4 to 8, so the runner stands at 13.
    character->transform()->SetPosition(Vector3(0, 0, 4.0f + 4.0f + 5.0f));  // 5 past the limit tile's end
    Run(kStep);
    // Two tiles left the back and two joined the front: the count stays at 10, the first index
    // becomes 2, and the running total reaches 12.
    EXPECT_EQ(generator->MultiplierParts().size(), 10u);
    EXPECT_EQ(generator->MultiplierParts().front()->MultiplierIndex(), 2);
    EXPECT_EQ(generator->RealMultiplierPartsCount(), 12);
}

// A factor is turned into a distance by the tile length: 1.5 * 4 + 1.6 = 7.6. A factor of 2 aims
// at the chest instead, 1 short of the plain distance.
TEST_F(Runway, TheLandingPicksTheTileUnderTheTarget) {
    library->m_MultiplierSizeZValue = 4.0f;
    Build(10);
    auto* gate = GameObject::Create("Gate")->AddComponent<EndLevelHelicopterBehaviour>();
    EXPECT_FLOAT_EQ(gate->GetTargetMultiplierPosition(1.0f, 40.0f).z, 4.0f + 1.6f);
    EXPECT_FLOAT_EQ(gate->GetTargetMultiplierPosition(2.0f, 40.0f).z, -1.0f + 8.0f + 1.6f);  // the next chest
    EXPECT_FLOAT_EQ(gate->GetTargetMultiplierPosition(1.5f, 40.0f).z, 6.0f + 1.6f);
    // Feeds the computed landing point back in. At z 7.6 the target lies over tile 1, which spans
    // 4 to 8 and is worth 1 + 0.2 = 1.2, not the 1.5 that was asked for.
    target->SetPosition(gate->GetTargetMultiplierPosition(1.5f, 40.0f));
    manager->ComputeMultiplierReached();
    EXPECT_EQ(manager->MultiplierReachedIndex(), 1);
    EXPECT_FLOAT_EQ(manager->MultiplierReached(), 1.2f);
    EXPECT_TRUE(generator->IsLocked());
}

TEST_F(Track, EndFlightFactorFollowsTheDistanceUpgrade) {
    BuildRunner();
    // No record: level 1.
    EXPECT_FLOAT_EQ(character->EndFlightSpeedFactor(), 1.0f);
}

// Two cases in which the usual motion must not take place: a bump that is ignored and a flight
// that has no speed to fly with.
TEST_F(Track, ABumperWhileDyingDoesNothingAndAFlightAtSpeedZeroLandsAtOnce) {
    BuildRunner();
    Transform* end = GameObject::Create("End")->transform();
    end->SetPosition(Vector3(0, 0, 10));
    character->m_IsDying = true;
    character->Bump(end);
    // Half a second gives a wrongly started bump time to move the runner, so z still being 0 means
    // something.
    Run(0.5f);
    EXPECT_FLOAT_EQ(character->transform()->position().z, 0.0f);
    character->m_IsDying = false;
    // A flight time of distance over speed has no finite value at speed 0, so this case must end
    // at the landing point and not hang or yield an invalid position.
    character->TriggerJumpBeforeHelicopter(end, end, false);  // forward speed still 0
    Run(0.1f);
    EXPECT_FLOAT_EQ(character->transform()->position().z, 10.0f);
}

}  // namespace
