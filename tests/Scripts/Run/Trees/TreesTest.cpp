// Trees, log bridges and rafts in small scenes built in code: felling, the log cloud, the slots,
// the bridge's progress, the zone's triggers and the raft ride.
#include <algorithm>
#include <cmath>
#include <string>

#include "Corvane/Widgets/Physics/PhysicsDetection3D.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Run/Camera/CameraManager.h"
#include "Scripts/Run/Trees/RaftBehaviour.h"
#include "Scripts/Run/Trees/TreeManager.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObjects.h"
#include "tests/Scripts/Run/RunSceneFixture.h"

namespace {

using namespace runtest;
using engine::Quaternion;

// Counts over every play recorded since the list was last emptied, not since the previous
// assertion, so expectations within a test are running totals. A test that loops over cases has to
// empty the record between them.
int Plays(AudioEvents event) {
    const auto& plays = Corvane::AudioManager::RecordedCalls().plays;
    return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                          [event](const auto& p) { return p.audioEvent == static_cast<int>(event); }));
}

// Compares axis by axis, so a point may be off by the tolerance on x, y and z at once and still
// pass. The label tells apart the items of a loop.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A zone of `slots` bridge slots from z = 20 on, one unit apart, each with a disabled plank and a
// seat turned across the track; its landing target at z = 35; its triggers; trees added with
// AddTree before Activate.
class Trees : public RunScene {
protected:
    void MakeZone(int slots) {
        // Wires a complete zone but leaves it switched off. The order is MakeZone, then AddTree
        // and changes to the zone's fields, then Activate; the zone's own lists of trees and slots
        // are read only after that.
        zoneObject = GameObject::Create("Zone");
        zoneObject->SetActive(false);
        zone = zoneObject->AddComponent<TreeManager>();
        trees = GameObject::Create("Trees", zoneObject->transform())->transform();
        zone->m_TreeContainer = trees;
        Transform* slotContainer = GameObject::Create("Slots", zoneObject->transform())->transform();
        zone->m_TreeSplitTargetContainer = slotContainer;
        for (int i = 0; i < slots; ++i) {
            GameObject* slot = GameObject::Create("Slot" + std::to_string(i), slotContainer);
            slot->transform()->SetPosition(Vector3(0, 0, 20.0f + static_cast<float>(i)));
            auto* plank = slot->AddComponent<engine::BoxCollider>();
            plank->SetSize(Vector3(4, 0.3f, 1));
            // The plank starts disabled so that a test can see it switched on when a log takes the
            // slot.
            plank->SetEnabled(false);
            // The seat has to stay the slot's first child: the log test finds it with GetChild(0)
            // and expects the log to be parented there. With the seat turned by -90 degrees about
            // z, a log settled at local identity lies across the track.
            GameObject* seat = GameObject::Create("Seat", slot->transform());
            seat->transform()->SetLocalPosition(Vector3(-2, 0, 0));
            seat->transform()->SetLocalEulerAngles(Vector3(0, 0, -90));
        }
        // An inactive slot is no slot.
        GameObject::Create("Spare", slotContainer)->SetActive(false);
        GameObject* target = GameObject::Create("Target", zoneObject->transform());
        target->transform()->SetPosition(Vector3(0, 0, 35));
        zone->m_TargetJump = target->transform();
        zone->m_StartTrigger = Relay("Start");
        zone->m_ConstructionTrigger = Relay("Construction");
        zone->m_EndTrigger = Relay("End");
        // These times, with the 0.5 s cut animation set in AddTree, fix the schedule that the log
        // test steps through. The first log of three is heard at 0.5 + 0.2 + 0.1 + 0.2 x 3 = 1.4
        // s. Changing one of them moves the checkpoints there.
        zone->m_FinalMoveDuration = 0.3f;
        zone->m_FinalSuicidePower = 1.0f;
        zone->m_FinalMoveDelay = 0.2f;
        zone->m_PlaySoundDelayOffset = 0.1f;
        logTemplate = GameObject::CreateDetached("Log");
        logTemplate->SetActive(false);
    }

    // Makes a trigger as a child of the zone. The tests call its OnTriggerEnter with a chosen
    // collider, so no physics overlap has to be staged and the moment of contact is exact.
    Corvane::PhysicsDetection3D* Relay(const std::string& name) {
        return GameObject::Create(name, zoneObject->transform())->AddComponent<Corvane::PhysicsDetection3D>();
    }

    // A tree at `at` whose trunk runs `trunk` units up from its base; logs of `length`.
    TreeBehaviour* AddTree(Vector3 at, int logs, float length, float trunk) {
        // Parented under the container that the zone was given in MakeZone, which is how the zone
        // comes to list the tree once it is activated.
        GameObject* go = GameObject::Create("Tree", trees);
        go->transform()->SetPosition(at);
        auto* tree = go->AddComponent<TreeBehaviour>();
        auto child = [go](const char* name, Vector3 local) {
            Transform* t = GameObject::Create(name, go->transform())->transform();
            t->SetLocalPosition(local);
            return t;
        };
        // Start and End mark the two ends of the trunk, and the logs are spread between them. A
        // test may move or turn them after this call to make the trunk lean, as long as it does so
        // before the tree is cut.
        tree->m_StartPoint = child("Start", Vector3::zero);
        tree->m_EndPoint = child("End", Vector3(0, trunk, 0));
        tree->m_TreeTrunk = child("Trunk", Vector3(0, trunk / 2, 0));
        tree->m_Upper = child("Upper", Vector3(0, trunk + 1, 0));
        tree->m_TreeSplitContainer = child("Splits", Vector3::zero);
        // Given relative to the tree, so a tree at (0, 0, 8) has its cloud centred on (0, 6, 10).
        tree->m_CenterTreeSplitsTarget = child("Cloud", Vector3(0, 6, 2));
        tree->m_CuttingObjectDetection =
            child("Cut", Vector3::zero)->gameObject()->AddComponent<Corvane::PhysicsDetection3D>();
        tree->m_TreeSplitPrefab = logTemplate;
        tree->m_TreeSplitCount = logs;
        tree->m_TreeSplitSizeY = length;
        // Full extents of the cloud, so a log may hang at most 1, 0.5 and 1 from its centre along
        // x, y and z; the log test checks these halves.
        tree->m_SizeTreeSPlitsTarget = Vector3(2, 1, 2);
        tree->m_CutAnimationDuration = 0.5f;
        tree->m_UpperScaleDuration = 0.2f;
        return tree;
    }

    // Switching the zone on and running one frame lets it take in its trees and slots before a
    // test touches them. Whatever is added or set up for the zone should be in place by now.
    void Activate() {
        zoneObject->SetActive(true);
        world.RunFrames(1, kStep);
    }

    // Adds the collider on first use and returns the same one afterwards, so repeated contacts
    // come from one collider. The cached pointer lasts only as long as the tool's object, which is
    // why Rafts::Clear resets it.
    engine::Collider& ToolCollider() {
        if (!toolCollider) toolCollider = tool->gameObject()->AddComponent<engine::SphereCollider>();
        return *toolCollider;
    }
    // Sits on the character's own object, so the triggers take it for the runner, while the tool's
    // collider must be ignored wherever only the runner counts. Cached like the tool's.
    engine::Collider& RunnerCollider() {
        if (!runnerCollider) runnerCollider = character->gameObject()->AddComponent<engine::SphereCollider>();
        return *runnerCollider;
    }

    // Stand-in logs for driving the zone directly.
    Transform* LooseLog(int i) {
        GameObject* go = GameObject::Create("Loose" + std::to_string(i));
        // Each log gets its own z well away from the slots, so one that was never placed can be
        // recognised by its untouched position.
        go->transform()->SetPosition(Vector3(5, 5, static_cast<float>(i)));
        return go->transform();
    }

    // Reads the zone's own list instead of the hierarchy, so it is valid only after Activate and
    // leaves out the inactive spare.
    Transform* Slot(int i) const { return zone->m_TreeSplitTargets[static_cast<std::size_t>(i)].Get(); }

    GameObject* zoneObject = nullptr;
    TreeManager* zone = nullptr;
    Transform* trees = nullptr;
    GameObject* logTemplate = nullptr;
    engine::Collider* toolCollider = nullptr;
    engine::Collider* runnerCollider = nullptr;
};

// Spacing is measured from base to base. The expected values follow (trunk - length) / (count -
// 1): a trunk of 5 with three logs of 2 gives (5 - 2) / 2 = 1.5, so the bases lie at 0, 1.5 and 3
// and the last log ends at 5.
TEST(TreeLogs, SpacingMakesTheLogsSpanTheTrunkWithEvenOverlaps) {
    struct Case {
        float length;
        int count;
        float trunk;
        float spacing;
    };
    const Case cases[] = {
        {2, 3, 5, 1.5f},  // overlapping by 0.5
        {1, 4, 4, 1.0f},  // end to end
        {1, 3, 4, 1.5f},  // too few to reach: gaps of 0.5
        {2, 1, 5, 0.0f},  // one log has no neighbour to space from
        {2, 0, 5, 0.0f},
    };
    for (const Case& c : cases) {
        const float s = TreeBehaviour::SplitSpacing(c.length, c.count, c.trunk);
        // With a single log, count - 1 is zero and the plain formula would divide by it. The
        // result has to be a usable 0, not infinity.
        EXPECT_TRUE(std::isfinite(s));
        EXPECT_FLOAT_EQ(s, c.spacing) << c.length << " x " << c.count << " on " << c.trunk;
        // The last log ends at the trunk's top.
        if (c.count >= 2) {
            // Skipped below two logs, where the spacing is 0 and the log's length alone need not
            // match the trunk.
            EXPECT_FLOAT_EQ(s * static_cast<float>(c.count - 1) + c.length, c.trunk);
        }
    }
}

TEST_F(Trees, TheFirstContactFellsTheTreeIntoLogsAlongTheTrunkBasesUpAndLaterContactsDoNothing) {
    BuildRunner();
    MakeZone(10);
    TreeBehaviour* tree = AddTree(Vector3(1, 0, 8), 3, 2.0f, 5.0f);
    // A leaning trunk: its base's up points along +x, and so does the row of logs.
    tree->m_StartPoint->SetLocalEulerAngles(Vector3(0, 0, -90));
    // The end point has to follow the turned base: the length stays 5, so the spacing stays 1.5,
    // but the row now runs along x.
    tree->m_EndPoint->SetLocalPosition(Vector3(5, 0, 0));
    Activate();
    ASSERT_EQ(zone->m_TreeBehaviours.size(), 1u);
    EXPECT_EQ(tree->m_TreeManager.Get(), zone);

    // The contact is handled within the call. The logs, the hidden trunk and both sounds are
    // checked before a single frame runs.
    tree->m_CuttingObjectDetection->OnTriggerEnter(ToolCollider());
    EXPECT_TRUE(tree->m_Lock);
    ASSERT_EQ(tree->TreeSplits().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Transform* log = tree->TreeSplits()[static_cast<std::size_t>(i)].Get();
        // Bases at x = 1, 2.5 and 4. The last log is 2 long and ends at 6, which is the tree's x
        // of 1 plus the trunk's 5.
        ExpectNear(log->position(), Vector3(1 + 1.5f * static_cast<float>(i), 0, 8), 1e-4f, "log " + std::to_string(i));
        // The logs do not inherit the lean: the row follows the turned base, but each log keeps
        // the world's orientation.
        EXPECT_EQ(log->rotation(), Quaternion::identity);
        EXPECT_EQ(log->parent(), tree->m_TreeSplitContainer.Get());
        EXPECT_TRUE(log->gameObject()->activeSelf());  // from an inactive template
    }
    EXPECT_FALSE(tree->m_TreeTrunk->gameObject()->activeSelf());
    EXPECT_EQ(Plays(AudioEvents::Blade_Cut), 1);
    EXPECT_EQ(Plays(AudioEvents::Tree_Cut), 1);

    // Tries the same collider again and then a different one. Three logs and one Tree_Cut
    // afterwards show that neither contact starts a second felling.
    tree->m_CuttingObjectDetection->OnTriggerEnter(ToolCollider());
    tree->m_CuttingObjectDetection->OnTriggerEnter(RunnerCollider());
    EXPECT_EQ(tree->TreeSplits().size(), 3u);
    EXPECT_EQ(Plays(AudioEvents::Tree_Cut), 1);
    // Longer than the 0.2 s set for the crown's scaling, so the scale must have reached exactly
    // zero.
    Run(0.3f);
    EXPECT_EQ(tree->m_Upper->localScale(), Vector3::zero);  // the crown has shrunk away
}

// Covers the two counts at which spacing has no meaning. Both trees belong to one zone, so the log
// of one and the absence of logs from the other end up in the same slot count.
TEST_F(Trees, ASingleLogLiesAtTheTrunkBaseAndNoLogsLeaveOnlyTheTrunkHidden) {
    BuildRunner();
    MakeZone(4);
    TreeBehaviour* single = AddTree(Vector3(-1, 0, 5), 1, 2.0f, 5.0f);
    TreeBehaviour* none = AddTree(Vector3(2, 0, 5), 0, 2.0f, 5.0f);
    Activate();
    single->m_CuttingObjectDetection->OnTriggerEnter(ToolCollider());
    none->m_CuttingObjectDetection->OnTriggerEnter(ToolCollider());
    ASSERT_EQ(single->TreeSplits().size(), 1u);
    ExpectNear(single->TreeSplits()[0]->position(), Vector3(-1, 0, 5), 1e-5f, "single log");
    EXPECT_TRUE(none->TreeSplits().empty());
    EXPECT_FALSE(none->m_TreeTrunk->gameObject()->activeSelf());
    // Long enough for the 0.5 s tumble to end and the log to be handed to the zone. The index of 1
    // comes from the single log alone; the tree without logs takes no slot.
    Run(1.0f);
    EXPECT_EQ(zone->m_CurrentIndex, 1);
}

TEST_F(Trees, LogsTumbleInTheCloudThenJumpIntoTheSlotsInOrderAndEachLandingIsHeard) {
    BuildRunner();
    MakeZone(10);
    TreeBehaviour* tree = AddTree(Vector3(0, 0, 8), 3, 2.0f, 5.0f);
    Activate();
    ASSERT_EQ(zone->m_TreeSplitTargets.size(), 10u);
    tree->m_CuttingObjectDetection->OnTriggerEnter(ToolCollider());
    const Vector3 cloud = tree->m_CenterTreeSplitsTarget->position();

    // The tumble lasts 0.5 s, so at 0.3 s no log may have claimed a slot yet.
    Run(0.3f);  // still tumbling: nothing built
    EXPECT_EQ(zone->m_CurrentIndex, 0);
    EXPECT_FALSE(Slot(0)->GetComponent<engine::BoxCollider>()->enabled());

    Run(0.3f);  // t = 0.6: every tumble has ended, no jump has begun (the first waits 0.2 s)
    // The index counts slots that are taken, not landings: a log claims its slot when its tumble
    // ends, while it still hangs in the cloud. The progress, 3 of 10 or 30 percent, therefore runs
    // ahead of what the player sees and hears.
    EXPECT_EQ(zone->m_CurrentIndex, 3);
    EXPECT_NEAR(zone->ConstructionPercentValue(), 30.0f, 1e-4f);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Slot(i)->GetComponent<engine::BoxCollider>()->enabled(), i < 3) << "slot " << i;
    for (int i = 0; i < 3; ++i) {
        Transform* log = tree->TreeSplits()[static_cast<std::size_t>(i)].Get();
        // Already a child of its seat although its world position is still in the cloud, which the
        // bounds below check. Reparenting therefore must not move the log; the later jump only has
        // to bring its local pose to zero.
        EXPECT_EQ(log->parent(), Slot(i)->GetChild(0)) << "log " << i;
        const Vector3 d = log->position() - cloud;
        EXPECT_LE(std::fabs(d.x), 1.0f + 1e-4f);
        EXPECT_LE(std::fabs(d.y), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(d.z), 1.0f + 1e-4f);
    }
    // Slots are claimed silently; the sound belongs to the landing.
    EXPECT_EQ(Plays(AudioEvents::Tree_Placement), 0);

    // Log k jumps 0.2 k after its tumble and is heard 0.1 + 0.2 x 3 later (three logs were placed
    // by then): at 1.4, 1.6 and 1.8 s.
    Run(0.7f);  // t = 1.3
    EXPECT_EQ(Plays(AudioEvents::Tree_Placement), 0);
    Run(0.2f);  // t = 1.5
    EXPECT_EQ(Plays(AudioEvents::Tree_Placement), 1);
    Run(0.4f);  // t = 1.9
    EXPECT_EQ(Plays(AudioEvents::Tree_Placement), 3);
    // The last jump starts at 0.5 + 0.2 x 3 = 1.1 s and takes 0.3 s, so by 1.9 s every log is at
    // rest. Zero is relative to the seat, which supplies the place and the turn.
    for (int i = 0; i < 3; ++i) {
        const Transform* log = tree->TreeSplits()[static_cast<std::size_t>(i)].Get();
        ExpectNear(log->localPosition(), Vector3::zero, 1e-4f, "settled log " + std::to_string(i));
        EXPECT_TRUE(Quaternion::Angle(log->localRotation(), Quaternion::identity) < 0.01f) << "log " << i;
    }
}

// The comparison includes the limit: 40 percent passes an approval of 40, and 30 does not. Four of
// six slots give 66.6667, which passes 66, so the percentage must not be rounded down to a coarser
// step.
TEST_F(Trees, TheBridgePercentageDecidesWhetherTheGapCanBeHopped) {
    struct Case {
        int slots;
        int logs;
        float approved;
        float percent;
        bool canJump;
    };
    const Case cases[] = {
        {10, 4, 40, 40, true},      {10, 3, 40, 30, false}, {10, 10, 100, 100, true},
        {6, 4, 66, 66.6667f, true}, {6, 0, 10, 0, false},
    };
    BuildRunner();
    // The runner is built once, but each case needs a zone of its own because the number of slots
    // is settled on activation and the index only grows as logs are placed.
    for (const Case& c : cases) {
        MakeZone(c.slots);
        zone->m_PercentApproved = c.approved;
        Activate();
        // Feeds the zone directly, so no tree has to be felled and no time has to pass: the
        // percentage is up to date as soon as the call returns.
        for (int i = 0; i < c.logs; ++i) zone->ConstructObject(LooseLog(i));
        EXPECT_NEAR(zone->ConstructionPercentValue(), c.percent, 1e-3f) << c.logs << " of " << c.slots;
        EXPECT_EQ(zone->CanJump(), c.canJump) << c.logs << " of " << c.slots << " at " << c.approved;
        // Placed logs are children of the slots and go with the zone, so the next case starts with
        // no logs or triggers left from this one.
        engine::DestroyImmediate(zoneObject);
    }
}

TEST_F(Trees, LogsBeyondTheLastSlotStayWhereTheyAre) {
    // Starts listening before any log is placed, so the zone's error cannot be missed.
    engine::Log::Capture log;
    BuildRunner();
    MakeZone(3);
    Activate();
    std::vector<Transform*> logs;
    for (int i = 0; i < 5; ++i) logs.push_back(LooseLog(i));
    for (Transform* l : logs) zone->ConstructObject(l);
    // Five logs for three slots: the index stops at 3, so it never points past the list, and the
    // percentage stays at 100 instead of reaching 5 / 3.
    EXPECT_EQ(zone->m_CurrentIndex, 3);
    EXPECT_FLOAT_EQ(zone->ConstructionPercentValue(), 100.0f);
    for (int i = 3; i < 5; ++i) {
        EXPECT_EQ(logs[static_cast<std::size_t>(i)]->parent(), nullptr);
        EXPECT_EQ(logs[static_cast<std::size_t>(i)]->position(), Vector3(5, 5, static_cast<float>(i)));
    }
    // Moves are delayed, so an unchanged position right after the call proves little. Two seconds
    // are enough for a queued jump to have shown itself.
    Run(2.0f);
    EXPECT_EQ(logs[4]->position(), Vector3(5, 5, 4));
    const auto& entries = log.Entries();
    // Counts errors by the zone's prefix, so messages from other parts of the scene do not matter.
    // Logs 3 and 4 were both refused, yet one entry is expected.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const auto& e) {
                                return e.level == engine::LogLevel::Error && e.text.starts_with("[TreeManager] ");
                            }),
              1);  // reported once, not per log
}

TEST_F(Trees, TheZoneHandsTheRunnerItsBridgeAndFramesTheCameraWhileTheRunnerIsInside) {
    BuildRunner();
    GameObject* rig = GameObject::Create("Rig");
    // Kept inactive until the containers and the camera body are assigned, as with the zone.
    rig->SetActive(false);
    auto* camera = rig->AddComponent<CameraManager>();
    camera->m_DefaultContainer = GameObject::Create("Default", rig->transform())->transform();
    camera->m_BridgeContainer = GameObject::Create("Bridge", rig->transform())->transform();
    // The body starts under the default container; a change of target shows up as a change of its
    // parent.
    camera->m_MainCamera = GameObject::Create("Body", camera->m_DefaultContainer.Get())->transform();
    rig->SetActive(true);
    MakeZone(10);
    zone->m_PercentApproved = 40;
    Activate();
    // Four of ten slots make 40 percent, exactly the approved share, so the hop over the gap must
    // succeed.
    for (int i = 0; i < 4; ++i) zone->ConstructObject(LooseLog(i));
    character->transform()->SetPosition(Vector3(1.5f, 0, 26));  // over the gap, no ground below

    zone->m_StartTrigger->OnTriggerEnter(ToolCollider());  // the tool is not the runner
    EXPECT_EQ(camera->CurrentTargetType(), TargetType::Default);
    zone->m_ConstructionTrigger->OnTriggerEnter(RunnerCollider());  // the middle does nothing
    EXPECT_EQ(camera->CurrentTargetType(), TargetType::Default);
    zone->m_StartTrigger->OnTriggerEnter(RunnerCollider());
    EXPECT_EQ(camera->CurrentTargetType(), TargetType::Bridge);
    EXPECT_EQ(camera->m_MainCamera->parent(), camera->m_BridgeContainer.Get());
    // CheckGround is called by hand with the check switched on, so the verdict comes from the
    // zone's present state and not from a frame in which the runner also moves.
    character->m_CheckGround = true;
    character->CheckGround();
    ASSERT_EQ(character->JumpCalls().size(), 1u);
    EXPECT_FALSE(character->JumpCalls()[0].suicide);
    // The landing point takes z = 35 from the zone's target but keeps the runner's own x of 1.5,
    // so the runner hops straight ahead instead of being pulled to the middle of the track.
    EXPECT_EQ(character->JumpCalls()[0].target, Vector3(1.5f, 0, 35));

    zone->m_EndTrigger->OnTriggerEnter(RunnerCollider());
    EXPECT_EQ(camera->CurrentTargetType(), TargetType::Default);
    EXPECT_EQ(camera->m_MainCamera->parent(), camera->m_DefaultContainer.Get());
    // The bridge still stands at 40 percent and the target still exists. Only leaving through the
    // end trigger has changed, so the fatal verdict shows that the runner has let go of the zone.
    character->m_CheckGround = true;
    character->CheckGround();  // outside any zone a gap is fatal
    ASSERT_EQ(character->JumpCalls().size(), 2u);
    EXPECT_TRUE(character->JumpCalls()[1].suicide);
}

// A raft at z = 10 whose shore target lies at (0.5, 1, 30), on a zone whose progress the cases set
// directly.
class Rafts : public Trees {
protected:
    // The percentages decide three separate things: boarding needs more than suicideMax, surviving
    // needs at least approved, and the value itself sets the ride's reach, depth and speed.
    // speedMax applies at 0 percent and speedMin at 100.
    void MakeRaft(float percent, float approved, float suicideMax, float speedMax = 4.0f, float speedMin = 2.0f) {
        BuildRunner();
        MakeZone(4);
        zone->m_PercentApproved = approved;
        Activate();
        // Written directly because four slots could give only multiples of 25, while the cases
        // need values such as 21.
        zone->m_ConstructionPercentValue = percent;
        raftObject = GameObject::Create("Raft");
        raftObject->SetActive(false);
        raftObject->transform()->SetPosition(Vector3(0, 0, 10));
        raft = raftObject->AddComponent<RaftBehaviour>();
        raft->m_RaftTrigger = GameObject::Create("RaftTrigger")->AddComponent<Corvane::PhysicsDetection3D>();
        raft->m_TreeManager = zone;
        Transform* place = GameObject::Create("Place", raftObject->transform())->transform();
        place->SetLocalPosition(Vector3(0, 0, -1));
        raft->m_CharacterPlace = place;
        Transform* shore = GameObject::Create("Shore")->transform();
        shore->SetPosition(Vector3(0.5f, 1, 30));
        raft->m_TargetRaft = shore;
        raft->m_MoveSpeedMax = speedMax;
        raft->m_MoveSpeedMin = speedMin;
        // The depth below the shore's height runs from 2 at 0 percent to nothing at 100, so at 50
        // the raft ends 1 lower than the shore.
        raft->m_SinkPositionYOffsetMax = -2.0f;
        raft->m_SinkPositionYOffsetMin = 0.0f;
        raft->m_SuicidePercentMax = suicideMax;
        raftObject->SetActive(true);
        // Ground far below everything, so that the runner keeps running once the ride is over.
        floor = GameObject::Create("Floor");
        floor->transform()->SetPosition(Vector3(0, -5, 0));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(100, 1, 100));
        // Beside and behind the raft, so boarding really moves the runner. It is already running,
        // which lets the tests see its movement being stopped and given back.
        character->transform()->SetPosition(Vector3(1, 0, 8));
        character->StartMove();
    }

    // Repeats the raft's start and the shore from MakeRaft and has to change with them. It comes
    // to the square root of 0.25 + 1 + 400, about 20.03.
    float FullDistance() const { return Vector3::Distance(Vector3(0, 0, 10), Vector3(0.5f, 1, 30)); }

    void Clear() {
        // The runner may ride the raft: destroy through handles, so that nothing goes twice.
        std::vector<engine::Handle<GameObject>> all = {raftObject, zoneObject, character->gameObject(), floor};
        for (const auto& go : all)
            if (GameObject* alive = go.Get()) engine::DestroyImmediate(alive);
        // Both colliders went with their objects. Without this reset the next case would pass a
        // dangling pointer to the triggers.
        toolCollider = runnerCollider = nullptr;
    }

    GameObject* raftObject = nullptr;
    GameObject* floor = nullptr;
    RaftBehaviour* raft = nullptr;
};

// At 50 percent the raft covers half of 20.03 along z, ends at the shore's x and one unit below
// it, and moves at 3, midway between 4 and 2. At 100 it stops at z = 30 and not at 10 + 20.03,
// because the shore itself is the end.
TEST_F(Rafts, TheRideGoesAsFarAsFastAndAsDeepAsTheBridgeAllowsOverTheFullDistance) {
    struct Case {
        float percent;
        Vector3 destination;
        float speed;
    };
    const Case cases[] = {
        {0, Vector3(0.5f, -1, 10), 4},
        {50, Vector3(0.5f, 0, 10 + 0.5f * 20.03123f), 3},
        {100, Vector3(0.5f, 1, 30), 2},  // the shore itself
    };
    for (const Case& c : cases) {
        MakeRaft(c.percent, 50, 20);
        const RaftBehaviour::Movement m = raft->ComputeMovement();
        ExpectNear(m.destination, c.destination, 1e-3f, "at " + std::to_string(c.percent));
        EXPECT_FLOAT_EQ(m.speed, c.speed) << c.percent;
        // The time is taken from the full distance even when the raft stops short: at 0 percent
        // the ride lasts 20.03 / 4, about 5 s, though z does not change.
        EXPECT_NEAR(raft->RideDuration(m), FullDistance() / c.speed, 1e-4f) << c.percent;
        Clear();
    }
}

TEST_F(Rafts, ASpeedOfZeroEndsTheRideAtOnceInsteadOfNever) {
    // At 100 percent the speed equals the minimum, here 0, and distance / speed would be infinite.
    // A duration of 0 stands for a ride that is over at once.
    MakeRaft(100, 50, 20, 4.0f, 0.0f);
    const RaftBehaviour::Movement m = raft->ComputeMovement();
    EXPECT_EQ(m.speed, 0.0f);
    EXPECT_EQ(raft->RideDuration(m), 0.0f);
    raft->m_RaftTrigger->OnTriggerEnter(RunnerCollider());
    // Only the jump onto the raft takes time. The raft must still be put at the shore and the
    // runner released, since 100 percent is above the approved 50.
    Run(character->m_RaftJumpDuration + 0.1f);
    ExpectNear(raftObject->transform()->position(), Vector3(0.5f, 1, 30), 1e-4f, "raft at the shore");
    EXPECT_TRUE(forward->CanMove());
    EXPECT_FALSE(character->IsDying());
}

TEST_F(Rafts, TheRunnerBoardsOnlyAboveTheSuicidePercentage) {
    struct Case {
        float percent;
        bool boards;
    };
    // The limit itself is refused: 20 at a limit of 20 does not board, 21 does. This differs from
    // the bridge's approval, which its limit satisfies.
    for (const Case& c : {Case{20, false}, Case{10, false}, Case{21, true}}) {
        MakeRaft(c.percent, 50, 20);
        raft->m_RaftTrigger->OnTriggerEnter(ToolCollider());  // only the runner boards
        EXPECT_FALSE(raft->HasCarried());
        raft->m_RaftTrigger->OnTriggerEnter(RunnerCollider());
        EXPECT_EQ(raft->HasCarried(), c.boards) << c.percent;
        // Steering is locked at the moment of contact, before the jump has played; a refused
        // runner keeps it.
        EXPECT_EQ(lateral->CanMove(), !c.boards) << c.percent;
        if (c.boards) {
            // The runner becomes a child of the raft only when its jump has ended; the extra 0.05
            // s covers the frame in which that happens.
            Run(character->m_RaftJumpDuration + 0.05f);
            EXPECT_EQ(character->transform()->parent(), raftObject->transform());
            EXPECT_FALSE(character->m_CheckGround);
            EXPECT_FALSE(forward->CanMove());
        }
        Clear();
    }
}

TEST_F(Rafts, AtTheEndOfTheRideTheRunnerRunsOnOrSinksWithTheRaft) {
    struct Case {
        float percent;
        float approved;
        bool sinks;
    };
    for (const Case& c : {Case{50, 50, false}, Case{50, 60, true}, Case{100, 100, false}}) {
        // Plays counts from the start of the test, so the drowning of the second case would
        // otherwise be counted again in the third, which expects none.
        Corvane::AudioManager::RecordedCalls() = {};
        MakeRaft(c.percent, c.approved, 20);
        raft->m_RaftTrigger->OnTriggerEnter(RunnerCollider());
        // Taken before a frame runs, while the raft is still at its start.
        const RaftBehaviour::Movement m = raft->ComputeMovement();
        Run(character->m_RaftJumpDuration + 0.05f);
        const Vector3 aboard = character->transform()->localPosition();
        // 0.05 s of the ride has already passed, so this stops about 0.05 s before its end, with
        // the runner still aboard.
        Run(raft->RideDuration(m) - 0.1f);
        EXPECT_EQ(character->transform()->parent(), raftObject->transform()) << "still riding at " << c.percent;
        // Steps frame by frame and stops on the first one after the release, before the runner can
        // run away from the spot checked below. The limit of 20 frames turns a ride that never
        // ends into a failed check instead of a hang.
        for (int frame = 0; character->transform()->parent() && frame < 20; ++frame) world.RunFrames(1, kStep);
        ExpectNear(raftObject->transform()->position(), m.destination, 1e-4f, "raft at its destination");
        EXPECT_EQ(character->transform()->parent(), nullptr);
        // Carried along: the runner keeps its place on the raft.
        ExpectNear(character->transform()->position(), m.destination + aboard, 1e-3f, "runner on the raft");
        // Reaching the approved share is enough: 50 at 50 runs on, while the same 50 at 60 goes
        // down with the raft.
        EXPECT_EQ(character->IsDying(), c.sinks) << c.percent << " at " << c.approved;
        EXPECT_EQ(Plays(AudioEvents::Character_Drowning), c.sinks ? 1 : 0);
        EXPECT_EQ(forward->CanMove(), !c.sinks);
        EXPECT_EQ(character->m_CheckGround, !c.sinks);
        // A raft carries the runner once.
        raft->m_RaftTrigger->OnTriggerEnter(RunnerCollider());
        // A second boarding would stop the forward movement again, so an unchanged value shows
        // that the contact was ignored.
        EXPECT_EQ(forward->CanMove(), !c.sinks);
        Clear();
    }
}

}  // namespace
