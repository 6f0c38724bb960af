/*
 * Checks raycasts, overlaps, closest points and attached-body lookups on small scenes. The fixture
 * is itself the physics scene, so each test builds its objects through the inherited helpers and
 * starts with a scene of its own. Most tests change a transform, collider or object and query
 * straight away without a step, so the answer must fit the state of that very moment. Frames are
 * run only where a deferred destruction has to take effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

class Queries : public ::testing::Test, public PhysicsScene {};

// Keeps the order of the results, so comparisons made through it check the order as well as the
// set.
std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject()->name());
    return out;
}

TEST_F(Queries, RaycastDownFindsTheGroundOfThisMoment) {
    BoxCollider* tile = Box("Tile", {0, -0.5f, 0}, false);
    // With height 1 and its centre at y -0.5 the tile's top lies at y 0, which gives the ray from
    // 0.1 a distance of 0.1.
    tile->SetSize({2, 1, 2});
    tile->gameObject()->SetLayer(8);
    // Layer arguments of queries are bit masks, so layer 8 is passed as 1 << 8 and not as 8.
    const int ground = 1 << 8;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.1f, 0}, Vector3::down, hit, 10, ground));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-6f);
    EXPECT_NEAR(hit.distance, 0.1f, 1e-6f);
    EXPECT_EQ(hit.normal, Vector3::up);
    EXPECT_EQ(hit.collider(), tile);
    // The pool moves the tile away and the same frame's check sees it gone.
    tile->transform()->SetPosition({0, -0.5f, 50});
    EXPECT_FALSE(Physics::Raycast({0, 0.1f, 0}, Vector3::down, 10, ground));
    EXPECT_TRUE(Physics::Raycast({0, 0.1f, 50}, Vector3::down, 10, ground));
    // The tile is below this ray, but the mask names layer 9 alone.
    EXPECT_FALSE(Physics::Raycast({0, 0.1f, 50}, Vector3::down, 10, 1 << 9));
    EXPECT_TRUE(Physics::Raycast({0, 100, 50}, Vector3::down, Mathf::Infinity, ground));
    // The top is exactly 100 below the start, so a limit of 99 ends one unit short.
    EXPECT_FALSE(Physics::Raycast({0, 100, 50}, Vector3::down, 99, ground));
}

// Proxies of colliders whose transform did not move are kept as built: a move of a parent, or
// of a transform whose matrix someone else read first, must still reach the query.
TEST_F(Queries, QueriesFollowMovesOfParentsAndOfTransformsReadElsewhere) {
    GameObject* carrier = GameObject::Create("Carrier");
    BoxCollider* tile = Box("Tile", {0, -0.5f, 0}, false);
    tile->transform()->SetParent(carrier->transform(), true);
    ASSERT_TRUE(Physics::Raycast({0, 0.1f, 0}, Vector3::down, 10));
    // Only the carrier is written; the tile's own local pose stays as it was.
    carrier->transform()->SetPosition({0, 0, 20});
    (void)tile->transform()->localToWorldMatrix();  // a renderer reading the new pose first
    EXPECT_FALSE(Physics::Raycast({0, 0.1f, 0}, Vector3::down, 10));
    EXPECT_TRUE(Physics::Raycast({0, 0.1f, 20}, Vector3::down, 10));
    // Stretched three times about its centre at z 20, the unit tile spans 18.5 to 21.5. The ray at
    // 21.2 would miss it unscaled, as it would then end at 20.5.
    carrier->transform()->SetLocalScale({1, 1, 3});
    EXPECT_TRUE(Physics::Raycast({0, 0.1f, 21.2f}, Vector3::down, 10));
    tile->transform()->SetParent(nullptr, false);  // local pose kept: back at the start
    EXPECT_TRUE(Physics::Raycast({0, 0.1f, 0}, Vector3::down, 10));
    EXPECT_FALSE(Physics::Raycast({0, 0.1f, 20}, Vector3::down, 10));
}

// After a first full sync only moved transforms are looked at: every later move, by any of
// the colliders, including ones added or removed in between, must still reach the query.
TEST_F(Queries, EachLaterMoveReachesQueriesWhileCollidersComeAndGo) {
    std::vector<BoxCollider*> tiles;
    // The tiles stand at x 0, 10, 20 and 30, too far apart for one ray to meet two of them.
    for (int i = 0; i < 4; ++i) tiles.push_back(Box("T" + std::to_string(i), {i * 10.0f, -0.5f, 0}, false));
    // Casts straight down from just above the tiles' tops and gives the name of what it hits, or
    // "-" for nothing.
    auto hitAt = [&](float x, float z) {
        RaycastHit hit;
        return Physics::Raycast({x, 0.1f, z}, Vector3::down, hit, 10) ? hit.collider()->gameObject()->name() : "-";
    };
    ASSERT_EQ(hitAt(20, 0), "T2");
    for (int round = 1; round <= 3; ++round) {
        // Round n takes tile n from x = 10n to z = 10n. Both ends are checked, so a tile left
        // behind at its old place shows as well as one that never arrived.
        BoxCollider* t = tiles[static_cast<std::size_t>(round)];
        t->transform()->SetPosition({0, -0.5f, round * 10.0f});
        EXPECT_EQ(hitAt(0, round * 10.0f), t->gameObject()->name()) << round;
        EXPECT_EQ(hitAt(round * 10.0f, 0), "-") << round;
    }
    // T1 stood at z 10 since the first round. Removing it must not upset the tracking of T2, which
    // moves right after.
    DestroyImmediate(tiles[1]->gameObject());
    tiles[2]->transform()->SetPosition({0, -0.5f, 40});
    EXPECT_EQ(hitAt(0, 10), "-");
    EXPECT_EQ(hitAt(0, 40), "T2");
    BoxCollider* late = Box("Late", {50, -0.5f, 0}, false);
    EXPECT_EQ(hitAt(50, 0), "Late");
    late->transform()->SetPosition({60, -0.5f, 0});
    // Two colliders move between queries here, one old and one added late, and both have to
    // arrive.
    tiles[3]->transform()->SetPosition({70, -0.5f, 0});
    EXPECT_EQ(hitAt(50, 0), "-");
    EXPECT_EQ(hitAt(60, 0), "Late");
    EXPECT_EQ(hitAt(70, 0), "T3");
    late->SetSize({1, 1, 9});  // a shape change between moves
    tiles[0]->transform()->SetPosition({0, -0.5f, -20});
    // With size 9 in z the box reaches 4.5 from its centre, so a ray at z 4 hits only if the new
    // size was taken in.
    EXPECT_EQ(hitAt(60, 4), "Late");
    EXPECT_EQ(hitAt(0, -20), "T0");
}

TEST_F(Queries, DisabledCollidersAndInactiveObjectsAreInvisible) {
    BoxCollider* plank = Box("Plank", {0, 0, 0}, false);
    plank->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
    plank->SetEnabled(true);  // planks are enabled mid-frame when a log is placed
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.1f)), std::vector<std::string>{"Plank"});
    plank->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
    plank->gameObject()->SetActive(true);
    Destroy(plank->gameObject());
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f)) << "still found until the end of the frame";
    // Destroy is carried out at the end of a frame, so one frame has to run before the object is
    // gone.
    world.RunFrames(1, 0.02f);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
}

TEST_F(Queries, TriggersAreSeenUnlessSwitchedOff) {
    Box("Bumper", {0, 0, 0}, true);
    Box("Wall", {0, 0, 0.5f}, false);
    EXPECT_TRUE(Physics::queriesHitTriggers());
    // The unit wall at z 0.5 begins at z 0, so a sphere of radius 0.2 about the origin touches
    // both boxes.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.2f)), (std::vector<std::string>{"Bumper", "Wall"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.2f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              std::vector<std::string>{"Wall"});
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.2f)), std::vector<std::string>{"Wall"});
    // An explicit Collide wins over the global switch, just as Ignore did above while the switch
    // was on.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.2f, Physics::AllLayers, QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"Bumper", "Wall"}));
    RaycastHit hit;
    // The bumper's face at z -0.5 comes before the wall's at z 0, so a hit on the wall shows that
    // the trigger was passed through.
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Wall");
}

TEST_F(Queries, ResultsComeInCreationOrder) {
    // Made in an order unlike their positions; re-enabling does not move one to the back.
    BoxCollider* first = Box("G1", {0.3f, 0, 0});
    Box("G2", {-0.3f, 0, 0});
    Box("G3", {0, 0, 0});
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.5f)), (std::vector<std::string>{"G1", "G2", "G3"}));
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {0.1f, 0.1f, 0.1f}, Quaternion::Euler(0, 45, 0))),
              (std::vector<std::string>{"G1", "G2", "G3"}));
    // All three tops lie at y 0.5 and are 4.5 away, so distance cannot rank them and the one
    // created first leads.
    const auto hits = Physics::RaycastAll({0, 5, 0}, Vector3::down);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider(), first);
}

TEST_F(Queries, OverlapBoxIsOrientedAndRaycastSkipsIgnoreRaycastLayer) {
    Box("Post", {1.2f, 0, 0}, false)->SetSize({0.2f, 0.2f, 0.2f});
    // The post starts at x 1.1 and the unturned box ends at x 1, so they miss by 0.1.
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {1, 0.5f, 0.5f}).empty());
    // Turned 45 degrees the box's corner reaches out to x = 1.06 + 0.1 of the post's half size.
    EXPECT_EQ(Physics::OverlapBox({0.1f, 0, 0}, {0.75f, 0.5f, 0.75f}, Quaternion::Euler(0, 45, 0)).size(), 1u);
    BoxCollider* hidden = Box("Hidden", {0, 0, 5}, false);
    hidden->gameObject()->SetLayer(2);
    // The default mask leaves out layer 2; the next call finds the same box once all layers are
    // asked for.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, Mathf::Infinity, Physics::AllLayers));
}

TEST_F(Queries, ClosestPointOnTheObstacleForTheSpark) {
    BoxCollider* obstacle = Box("Obstacle", {0, 0, 2});
    obstacle->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    const Vector3 p = obstacle->ClosestPoint({0, 0, 0});
    // Turned 45 degrees, the unit box points an edge at the origin. Half its diagonal is about
    // 0.707, so the nearest point is at z 1.293.
    EXPECT_NEAR(p.z, 2.0f - std::sqrt(0.5f), 1e-5f);
    // A point inside the collider is its own closest point.
    EXPECT_EQ(obstacle->ClosestPoint({0, 0, 2.1f}), Vector3(0, 0, 2.1f));
    // As if it stood elsewhere.
    EXPECT_EQ(Physics::ClosestPoint({0, 0, 0}, obstacle, {0, 0, 5}, Quaternion::identity), Vector3(0, 0, 4.5f));
}

TEST_F(Queries, MeshColliderCopiesItsMeshAndRefusesBadOnes) {
    auto* mc = Make<MeshCollider>("Chunk", {0, 0, 0});
    // The corners run clockwise seen from above, which makes the top the front face.
    std::vector<Vector3> v = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    std::vector<int> t = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(mc->SetMesh(v, t));
    v[0].y = 5;  // later edits of the source are not seen
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 2, 0.5f}, Vector3::down, hit));
    EXPECT_EQ(hit.collider(), mc);
    EXPECT_FLOAT_EQ(hit.distance, 2.0f);
    // The ray at x = z = 0.5 falls on the diagonal shared by both triangles, so either index is
    // acceptable.
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_FALSE(Physics::Raycast({0.5f, -2, 0.5f}, Vector3::up)) << "back faces are not hit";
    {
        Log::Capture capture;
        // Index 7 is past the four vertices. The mesh is refused with a logged error, which the
        // capture picks up.
        EXPECT_FALSE(mc->SetMesh(v, std::vector<int>{0, 1, 7}));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "MeshCollider"));
    }
    EXPECT_TRUE(Physics::Raycast({0.5f, 2, 0.5f}, Vector3::down)) << "the previous mesh stays";
    mc->ClearMesh();
    EXPECT_FALSE(Physics::Raycast({0.5f, 2, 0.5f}, Vector3::down));
}

TEST_F(Queries, AttachedRigidbodyFollowsTheHierarchy) {
    auto* root = Make<Rigidbody>("Root", {0, 0, 0});
    SphereCollider* child = Sphere("Child", {0, 0, 0}, 0.5f, root->transform());
    EXPECT_EQ(child->attachedRigidbody(), root);
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(child->attachedRigidbody(), nullptr);
    RaycastHit hit;
    child->transform()->SetParent(root->transform());
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.rigidbody(), root);
    // The hit gives the transform of the body and not that of the child that was struck.
    EXPECT_EQ(hit.transform(), root->transform());
    EXPECT_EQ(root->velocity(), Vector3::zero);
    root->SetIsKinematic(true);
    root->SetVelocity({1, 2, 3});
    EXPECT_EQ(root->velocity(), Vector3(1, 2, 3));
}

// A registered collider keeps the body it found: every change that picks another one must show.
TEST_F(Queries, AttachedRigidbodyFollowsBodiesComingGoingAndMoving) {
    GameObject* top = GameObject::Create("Top");
    GameObject* mid = GameObject::Create("Mid", top->transform());
    SphereCollider* c = Sphere("Child", {0, 0, 0}, 0.5f, mid->transform());
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    // The collider was already registered without a body, so adding one higher up must replace the
    // remembered null.
    auto* topBody = top->AddComponent<Rigidbody>();
    EXPECT_EQ(c->attachedRigidbody(), topBody);
    auto* own = c->gameObject()->AddComponent<Rigidbody>();
    // The nearest body going upwards wins, so one on the collider's own object hides the one on
    // top.
    EXPECT_EQ(c->attachedRigidbody(), own);
    Destroy(own);  // only marked until the end of the frame
    // A body marked for destruction is passed over at once, even though it is still there until
    // the frame ends.
    EXPECT_EQ(c->attachedRigidbody(), topBody);
    world.RunFrames(1, 0.02f);
    EXPECT_EQ(c->attachedRigidbody(), topBody);

    auto* other = Make<Rigidbody>("Other", {5, 0, 0});
    mid->transform()->SetParent(other->transform());  // an ancestor moves, not the collider's object
    EXPECT_EQ(c->attachedRigidbody(), other);
    auto* midBody = mid->AddComponent<Rigidbody>();
    EXPECT_EQ(c->attachedRigidbody(), midBody);
    DestroyImmediate(midBody);
    EXPECT_EQ(c->attachedRigidbody(), other);
    c->SetEnabled(false);  // unregistered: looked up at every call
    DestroyImmediate(other);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    c->SetEnabled(true);
    // The body went away while the collider was disabled, so enabling it must not bring back the
    // earlier answer.
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
}

TEST_F(Queries, BadArgumentsFindNothingAndLayersAreChecked) {
    Box("Thing", {0, 0, 0}, false);
    // A proper ray from here would hit the box 4.5 below, so each miss comes from the bad argument
    // alone.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::zero));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down, -1.0f));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down, std::nanf("")));
    EXPECT_TRUE(Physics::OverlapSphere({std::nanf(""), 0, 0}, 1).empty());
    Log::Capture capture;
    // Layer 3 is valid and 32 is one past the last, so a single bad argument is enough for the
    // error.
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "outside 0-31"));
}

}  // namespace
}  // namespace engine::testing
