// The bridge and raft pieces from the game's content: each loads without a complaint and holds
// a playable zone, and the real runner plays through one of each (the tool fells the trees, the
// runner hops, walks or rides across).
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Scripts/Run/Camera/CameraManager.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Level/LevelBrick.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/RunTypes.h"
#include "Scripts/Run/Trees/RaftBehaviour.h"
#include "Scripts/Run/Trees/TreeManager.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"

namespace {

using namespace Run;
using engine::GameObject;
using engine::Vector3;

constexpr int kGroundMask = 1;               // the runner's ground probe (Prefabs/Run/Character.json)
constexpr int kWaterMask = 1 << 4;           // the "Water" layer
// Works out at -0.43. The top of a tree's cut volume has to lie between this and 0.
constexpr float kToolLowest = 0.07f - 0.5f;  // the smallest tool trigger's lowest point
// Thirty frames make one second, which the frame limit of the crossing test counts on.
constexpr float kFrame = 1.0f / 30.0f;

struct Piece {
    const char* file;
    LevelBrickType type;
};
const Piece kPieces[] = {{"Prefabs/Pieces/Bridge_1.json", LevelBrickType::Bridge},
                         {"Prefabs/Pieces/Bridge_2.json", LevelBrickType::Bridge},
                         {"Prefabs/Pieces/Raft_1.json", LevelBrickType::Raft},
                         {"Prefabs/Pieces/Raft_2.json", LevelBrickType::Raft}};

// Holds one world per test and the helpers for placing prefabs and probing the ground. The log
// capture is declared before the world, so it is built first and destroyed last, and is listening
// during the world's whole life.
class TreePieces : public ::testing::Test {
protected:
    TreePieces() {
        RegisterRunTypes();
        world.Service<engine::ContentService>().UseContentRoot("assets");
    }

    // Places a fresh copy of a prefab and leaves the loaded original where it is. A path that
    // yields no GameObject gives null, so callers assert on the result before using it.
    GameObject* Spawn(const std::string& file, Vector3 at) {
        auto* original =
            dynamic_cast<GameObject*>(world.Service<engine::ContentService>().assets().LoadAssetAtPath(file));
        if (!original) return nullptr;
        GameObject* go = engine::Instantiate(original);
        go->transform()->SetPosition(at);
        return go;
    }

    // The ray starts 0.1 above the point, so ground lying exactly at the point's height is still
    // hit from above. The reach is counted from that raised start.
    static bool GroundBelow(Vector3 p) {
        return engine::Physics::Raycast(p + Vector3::up * 0.1f, Vector3::down,
                                        CharacterModel::RAYCAST_GROUND_DISTANCE_MAX, kGroundMask);
    }
    // A missing relay counts as a failure. Layer 0 gives bit 1, which the ground mask holds, so it
    // fails; layer 4 gives bit 16 and passes.
    static bool OnTriggerLayer(const Corvane::PhysicsDetection3D* relay) {
        return relay && ((1 << relay->gameObject()->layer()) & kGroundMask) == 0;
    }

    engine::Log::Capture log;
    engine::World world;
};

// Loads each piece alone at the origin and checks the wiring that play depends on: triggers,
// slots, trees, then what is particular to a bridge or a raft. Being at the origin lets the height
// checks compare with 0 directly.
TEST_F(TreePieces, EveryPieceLoadsAPlayableZone) {
    for (const Piece& piece : kPieces) {
        SCOPED_TRACE(piece.file);
        log.Clear();
        GameObject* go = Spawn(piece.file, Vector3::zero);
        ASSERT_NE(go, nullptr);
        // One frame runs before the log is read, so complaints from the first update count as well
        // as those from loading.
        world.RunFrame();
        for (const auto& e : log.Entries()) ADD_FAILURE() << "unexpected log: " << e.text;

        const LevelBrick* brick = go->GetComponent<LevelBrick>();
        ASSERT_NE(brick, nullptr);
        EXPECT_EQ(brick->GetLevelBrickType(), piece.type);
        TreeManager* zone = go->GetComponent<TreeManager>();
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->ConstructionPercentValue(), 0.0f);
        EXPECT_GT(zone->m_PercentApproved, 0.0f);  // an unbuilt bridge is never crossable

        // Triggers off the ground layer (the probe would take them for ground), the runner's
        // landing on ground.
        for (const auto& relay : {zone->m_StartTrigger, zone->m_ConstructionTrigger, zone->m_EndTrigger})
            EXPECT_TRUE(OnTriggerLayer(relay.Get()));
        ASSERT_NE(zone->m_TargetJump.Get(), nullptr);
        EXPECT_TRUE(GroundBelow(zone->TargetPosition()));

        const std::size_t slots = zone->m_TreeSplitTargets.size();
        EXPECT_GE(slots, 6u);
        EXPECT_LE(slots, 12u);
        float slotZMin = 1e9f, slotZMax = -1e9f;
        for (const auto& handle : zone->m_TreeSplitTargets) {
            const engine::Transform* slot = handle.Get();
            const auto* plank = slot->GetComponent<engine::BoxCollider>();
            ASSERT_NE(plank, nullptr) << slot->name();
            // Planks start switched off, otherwise an unbuilt crossing would already offer
            // something to stand on.
            EXPECT_FALSE(plank->enabled()) << slot->name();
            EXPECT_GE(slot->childCount(), 1) << slot->name();
            // The range of slot positions along z gives the middle of the gap for the bridge check
            // below.
            slotZMin = std::min(slotZMin, slot->position().z);
            slotZMax = std::max(slotZMax, slot->position().z);
        }

        ASSERT_GE(zone->m_TreeBehaviours.size(), 2u);
        EXPECT_LE(zone->m_TreeBehaviours.size(), 3u);
        int logs = 0;
        for (const auto& handle : zone->m_TreeBehaviours) {
            const TreeBehaviour* tree = handle.Get();
            SCOPED_TRACE(tree->gameObject()->name());
            EXPECT_EQ(tree->m_TreeManager.Get(), zone);
            EXPECT_GE(tree->m_TreeSplitCount, 2);
            logs += tree->m_TreeSplitCount;
            for (const engine::Transform* t :
                 {tree->m_CenterTreeSplitsTarget.Get(), tree->m_Upper.Get(), tree->m_StartPoint.Get(),
                  tree->m_EndPoint.Get(), tree->m_TreeSplitContainer.Get(), tree->m_TreeTrunk.Get()})
                EXPECT_NE(t, nullptr);
            EXPECT_NE(tree->m_TreeSplitPrefab.Get(), nullptr);
            // The logs span the trunk.
            const float trunk = Vector3::Distance(tree->m_StartPoint->position(), tree->m_EndPoint->position());
            // Logs are laid with their centres s apart and half a log over at each end, so s times
            // (count - 1) plus one log length must equal the trunk. Three logs of length 1 on a
            // trunk of 5 need s = 2: 2 * 2 + 1 = 5. The count must be at least 2 for a spacing to
            // exist.
            const float s = TreeBehaviour::SplitSpacing(tree->m_TreeSplitSizeY, tree->m_TreeSplitCount, trunk);
            EXPECT_GT(s, 0.0f);
            EXPECT_NEAR(s * static_cast<float>(tree->m_TreeSplitCount - 1) + tree->m_TreeSplitSizeY, trunk, 1e-4f);
            // Only the tool reaches the cut volume: it lies below the runner's feet and above the
            // smallest tool's lowest point.
            const Corvane::PhysicsDetection3D* relay = tree->m_CuttingObjectDetection.Get();
            ASSERT_TRUE(OnTriggerLayer(relay));
            const auto* volume = relay->GetComponent<engine::BoxCollider>();
            ASSERT_NE(volume, nullptr);
            EXPECT_TRUE(volume->isTrigger());
            EXPECT_LT(volume->bounds().max().y, 0.0f);
            EXPECT_GT(volume->bounds().max().y, kToolLowest);
        }
        // Each log needs a slot of its own, so the trees together may not yield more logs than
        // there are slots. Fewer is allowed and leaves a gap.
        EXPECT_LE(logs, static_cast<int>(slots));

        if (piece.type == LevelBrickType::Bridge) {
            // Before a log is placed, the bridge is a gap over water.
            const Vector3 middle(0, 0, (slotZMin + slotZMax) / 2);
            EXPECT_FALSE(GroundBelow(middle));
            // The sphere covers heights from -3.5 to -2.5, so the water must reach into that band
            // under the gap.
            EXPECT_FALSE(engine::Physics::OverlapSphere(middle + Vector3(0, -3, 0), 0.5f, kWaterMask).empty());
            EXPECT_EQ(go->GetComponentInChildren<RaftBehaviour>(), nullptr);
        } else {
            const RaftBehaviour* raft = go->GetComponentInChildren<RaftBehaviour>();
            ASSERT_NE(raft, nullptr);
            EXPECT_EQ(raft->m_TreeManager.Get(), zone);
            EXPECT_TRUE(OnTriggerLayer(raft->m_RaftTrigger.Get()));
            ASSERT_NE(raft->m_CharacterPlace.Get(), nullptr);
            ASSERT_NE(raft->m_TargetRaft.Get(), nullptr);
            EXPECT_GT(raft->m_MoveSpeedMin, 0.0f);
            EXPECT_GT(raft->m_MoveSpeedMax, 0.0f);
            // Keeps the two thresholds apart, so no build percentage can be at or under the first
            // and also at or over the second.
            EXPECT_LT(raft->m_SuicidePercentMax, zone->m_PercentApproved);
            // The slots are the raft's deck.
            for (const auto& slot : zone->m_TreeSplitTargets) EXPECT_TRUE(slot->IsChildOf(raft->transform()));
            // The raft must travel forwards, and halfway along its route there must be water and
            // no ground.
            const Vector3 from = raft->transform()->position(), to = raft->m_TargetRaft->position();
            EXPECT_GT(to.z, from.z);
            const Vector3 between = (from + to) * 0.5f;
            EXPECT_FALSE(GroundBelow(between));
            EXPECT_FALSE(engine::Physics::OverlapSphere(between + Vector3(0, -3, 0), 0.5f, kWaterMask).empty());
        }
        // The next piece is spawned at the same place, and leftovers of this one would answer its
        // ray and sphere queries.
        engine::DestroyImmediate(go);
    }
}

// The runner of the game's content runs straight down the middle from a start piece through the
// piece, onto an end piece.
struct Crossing {
    const char* file;
    // Where the end piece is placed along z, and so where the piece under test must stop.
    float length;
    // The share of slots filled once the trees are down: nine logs on ten slots give 90.
    float percent;
    int hops;  // jumps over the gap (never a fatal one)
};

// Plays each crossing from start to far bank with no steering, then checks the outcome: alive, on
// the ground, trees cut, the expected share built and the expected number of hops. The pieces are
// laid end to end along z, with the runner starting at -8 on the start piece.
TEST_F(TreePieces, TheRunnerFellsEveryTreeAndCrossesEachKindOfPiece) {
    const Crossing crossings[] = {
        {"Prefabs/Pieces/Bridge_1.json", 40, 90, 1},   // nine logs on ten slots: the last one is hopped
        {"Prefabs/Pieces/Bridge_2.json", 36, 100, 0},  // every slot built: walked across
        {"Prefabs/Pieces/Raft_1.json", 46, 100, 0},    // a full raft ride onto the far bank
    };
    for (const Crossing& c : crossings) {
        SCOPED_TRACE(c.file);
        // Supplies the speeds and the smallest blade size that this run uses, and is set up before
        // the runner is spawned.
        auto* library = GameObject::Create("Library")->AddComponent<Library>();
        library->m_PlayerForwardSpeed = 8.0f;
        library->m_PlayerCuttingGrassForwardSpeed = 5.0f;
        library->m_BladeSizeMin = 0.5f;
        GameObject* start = Spawn("Prefabs/Pieces/Start.json", Vector3(0, 0, -10));
        GameObject* piece = Spawn(c.file, Vector3::zero);
        GameObject* end = Spawn("Prefabs/Pieces/End.json", Vector3(0, 0, c.length));
        GameObject* runner = Spawn("Prefabs/Run/Character.json", Vector3(0, 0, -8));
        GameObject* rig = Spawn("Prefabs/Run/CameraRig.json", Vector3::zero);
        ASSERT_TRUE(start && piece && end && runner && rig);
        auto* character = runner->GetComponent<CharacterModel>();
        auto* camera = rig->GetComponent<CameraManager>();
        std::vector<TargetType> rigs;
        // Records each finished camera move in order. The callback holds a reference to the
        // vector, which is declared first and so outlives the subscription.
        engine::Subscription framing = camera->OnMoveFinished.Subscribe([&rigs](TargetType t) { rigs.push_back(t); });
        world.RunFrames(2, kFrame);
        character->StartMove();

        const TreeManager* zone = piece->GetComponent<TreeManager>();
        const RaftBehaviour* raft = piece->GetComponentInChildren<RaftBehaviour>();
        const float finish = c.length + 3.0f;
        // Ends at the finish, on death or after 600 frames, which is 20 seconds. The longest run
        // goes from -8 to 49, or 57 units: about 7 seconds at speed 8 and 11.4 at speed 5, so the
        // limit leaves time for the ride.
        for (int frame = 0; frame < 30 * 20 && runner->transform()->position().z < finish && !character->IsDying();
             ++frame)
            world.RunFrames(1, kFrame);

        EXPECT_FALSE(character->IsDying());
        // Tells a runner that got across from one that was still stuck when the frame limit ran
        // out.
        EXPECT_GE(runner->transform()->position().z, finish);
        EXPECT_NEAR(runner->transform()->position().y, 0.0f, 1e-3f);
        for (const auto& tree : zone->m_TreeBehaviours) EXPECT_TRUE(tree->m_Lock) << tree->gameObject()->name();
        EXPECT_NEAR(zone->ConstructionPercentValue(), c.percent, 1e-3f);
        EXPECT_EQ(static_cast<int>(character->JumpCalls().size()), c.hops);
        for (const auto& jump : character->JumpCalls()) EXPECT_FALSE(jump.suicide);
        if (raft) {
            EXPECT_TRUE(raft->HasCarried());
            // After the ride the runner must have no parent, or it would stay tied to another
            // object's movement.
            EXPECT_EQ(runner->transform()->parent(), nullptr);
        }
        // Framed on the bridge rig in the zone, back on the default one after it.
        ASSERT_GE(rigs.size(), 2u);
        // Only the first and last moves are fixed; a piece may cause others in between.
        EXPECT_EQ(rigs.front(), TargetType::Bridge);
        EXPECT_EQ(rigs.back(), TargetType::Default);

        // Drops the subscription before the camera it listens to is destroyed.
        framing = {};
        // Everything goes, the library included, so the next crossing starts without a second
        // runner, camera or set of speeds.
        for (GameObject* go : {start, piece, end, runner, rig, library->gameObject()}) engine::DestroyImmediate(go);
        world.RunFrame();
    }
    // The log is not cleared between crossings, so this covers all three. Only errors fail here,
    // while the loading test rejects entries of any level.
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Error) ADD_FAILURE() << "unexpected error: " << e.text;
}

}  // namespace
