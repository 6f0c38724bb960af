// The broadphase keeps each collider's place from its own changes only (moves noted in the move
// log, shape and parent changes): whatever happens between two queries, their results must be
// what a test of every collider finds.
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/detail/AabbTree.h"
#include "engine/physics/geometry/Overlap.h"
#include "engine/physics/geometry/Raycast.h"
#include "engine/physics/geometry2d/Shapes2D.h"
#include "engine/scene/MoveLog.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

// Adds a seeded random source to the physics test scene. The seed is fixed, so a failing round can
// be run again with the same changes leading up to it.
class Broadphase : public ::testing::Test, public PhysicsScene {
protected:
    std::mt19937 rng{7};
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // Braces make the three draws happen in the order x, y, z. The space is long in z and low in
    // y, so colliders lie mostly strung out along one axis.
    Vector3 Somewhere() { return {Uniform(-8, 8), Uniform(-2, 2), Uniform(-40, 40)}; }
    int Pick(std::size_t n) { return static_cast<int>(rng() % n); }
};

// The condition the reference search uses for a collider to count: its own switch is on, and its
// object and all of that object's parents are active.
bool TakesPart(const Component* c) { return c->enabled() && c->gameObject()->activeInHierarchy(); }

// Turns handles into plain pointers, leaving out destroyed and inactive colliders and keeping the
// order. The pointers hold only until the next destroy, so the list is built anew after each batch
// of changes.
template <class C> std::vector<C*> Live(const std::vector<Handle<C>>& all) {
    std::vector<C*> out;
    for (const Handle<C>& h : all)
        if (C* c = h.Get(); c && TakesPart(c)) out.push_back(c);
    return out;
}

TEST_F(Broadphase, QueriesFindWhatTestingEveryColliderFindsWhateverChangesBetweenThem) {
    // Creation order is the order of `all`, which is also the order results must come in.
    std::vector<Handle<Collider>> all;
    // Empty objects that serve as parents. Moving one shifts the colliders below it without any
    // call on the colliders themselves.
    std::vector<Transform*> carriers;
    for (int i = 0; i < 4; ++i) carriers.push_back(GameObject::Create("Carrier")->transform());
    // About one collider in four hangs from a carrier, half are spheres and half boxes, and a
    // third go on layer 9 so that the layer masks below have something to separate.
    auto add = [&] {
        Transform* parent = (rng() % 4 == 0) ? carriers[static_cast<std::size_t>(Pick(carriers.size()))] : nullptr;
        Collider* c = nullptr;
        if (rng() % 2)
            c = Sphere("S", Somewhere(), Uniform(0.2f, 1.5f), parent);
        else {
            BoxCollider* b = Box("B", Somewhere(), false, parent);
            b->SetSize({Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3)});
            c = b;
        }
        c->gameObject()->SetLayer(rng() % 3 == 0 ? 9 : 0);
        all.emplace_back(c);
    };
    for (int i = 0; i < 150; ++i) add();

    // Totals over the whole run. They are checked at the end, since two empty lists would compare
    // equal in each round and prove nothing.
    std::size_t found = 0, hits = 0, crowd = 0;
    for (int round = 0; round < 200; ++round) {
        for (int k = 0; k < 6; ++k) {
            // Destroyed colliders keep their slot in the list, so a pick may come back null and is
            // skipped. Slots are not removed because their order is the expected result order.
            Collider* c = all[static_cast<std::size_t>(Pick(all.size()))].Get();
            if (!c) continue;
            Transform* t = c->transform();
            switch (rng() % 10) {
                case 0: t->SetPosition(t->position() + Vector3(Uniform(-0.3f, 0.3f), 0, Uniform(-0.3f, 0.3f))); break;
                // Four times the usual spread, up to 160 along z, which takes the collider well
                // outside the area the queries look at.
                case 1: t->SetPosition(Somewhere() * 4.0f); break;  // far off, and back later
                case 2: t->SetPosition(Somewhere()); break;
                case 3: c->SetEnabled(!c->enabled()); break;
                case 4: c->gameObject()->SetActive(!c->gameObject()->activeSelf()); break;
                case 5:
                    // Sizes may come out close to zero, so nearly flat and point-like shapes are
                    // covered along with large ones.
                    if (auto* s = dynamic_cast<SphereCollider*>(c)) s->SetRadius(Uniform(0.0f, 4.0f));
                    if (auto* b = dynamic_cast<BoxCollider*>(c))
                        b->SetSize({Uniform(0, 6), Uniform(0, 3), Uniform(0, 6)});
                    break;
                // One time in four the scale drops to zero and collapses the shape to a point. A
                // later pick of the same object can bring it back.
                case 6: t->SetLocalScale(rng() % 4 == 0 ? Vector3::zero : Vector3::one * Uniform(0.5f, 3)); break;
                case 7: DestroyImmediate(c->gameObject()); break;
                case 8:
                    // The object is gone at once, so c and t must not be used after this. The
                    // handle in the list reads null from here on.
                    t->SetParent(rng() % 2 ? carriers[static_cast<std::size_t>(Pick(carriers.size()))] : nullptr, true);
                    break;
                case 9: c->gameObject()->SetLayer(c->gameObject()->layer() == 0 ? 9 : 0); break;
            }
        }
        // Replaces some of what was destroyed: rounds 0, 7, 14 and so on up to 196 add 29
        // colliders. New ones go to the end of the list, which matches their creation order.
        if (round % 7 == 0) add();
        if (round % 5 == 0) {
            Transform* carrier = carriers[static_cast<std::size_t>(Pick(carriers.size()))];
            // One call both moves and turns whatever hangs from the carrier, so several world
            // shapes change with it.
            carrier->SetPositionAndRotation(Somewhere(), Quaternion::Euler(0, Uniform(0, 360), 0));
        }

        const std::vector<Collider*> live = Live(all);
        // About a third of the rounds ask for layer 9 only, the others for all layers.
        const int mask = rng() % 3 == 0 ? (1 << 9) : ~0;
        auto inMask = [mask](Collider* c) { return (mask & (1 << c->gameObject()->layer())) != 0; };

        const Vector3 at = Somewhere();
        const float radius = Uniform(0.1f, 5.0f);
        const geometry::WorldShape sphere = geometry::Sphere{at, radius};
        // The reference applies the exact shape test to each live collider. It shares that test
        // with the geometry code, so a mismatch points to the search for candidates or to the
        // filtering and not to the shape math.
        std::vector<Collider*> expected;
        for (Collider* c : live)
            if (inMask(c) && geometry::Overlap(c->WorldShapeNow(), sphere)) expected.push_back(c);
        // Comparing the lists checks the order as well as the members.
        EXPECT_EQ(Physics::OverlapSphere(at, radius, mask), expected) << "round " << round;
        found += expected.size();
        // A wide sphere about the same point meets a crowd.
        const geometry::WorldShape wide = geometry::Sphere{at, radius + 8.0f};
        std::vector<Collider*> expectedWide;
        for (Collider* c : live)
            if (inMask(c) && geometry::Overlap(c->WorldShapeNow(), wide)) expectedWide.push_back(c);
        EXPECT_EQ(Physics::OverlapSphere(at, radius + 8.0f, mask), expectedWide) << "round " << round;
        crowd = std::max(crowd, expectedWide.size());

        // The start lies between 4 and 8 high and the aim point between -2 and 2, so the ray
        // slopes downwards and its direction cannot have zero length.
        const Vector3 from = Somewhere() + Vector3(0, 6, 0);
        const Vector3 dir = (Somewhere() - from).normalized();
        // An infinite reach is mixed in because it takes part in the bounds arithmetic differently
        // from a finite one.
        const float reach = rng() % 4 == 0 ? Mathf::Infinity : Uniform(5, 60);
        std::vector<Collider*> expectedHits;
        geometry::RayHitInfo info;
        for (Collider* c : live)
            if (inMask(c) && geometry::Raycast(c->WorldShapeNow(), {from, dir}, reach, false, info))
                expectedHits.push_back(c);
        std::vector<Collider*> rayHits;
        // The hits are not sorted by distance: they are expected in creation order, the same as
        // the overlaps.
        for (const RaycastHit& h : Physics::RaycastAll(from, dir, reach, mask)) rayHits.push_back(h.collider());
        EXPECT_EQ(rayHits, expectedHits) << "round " << round;
        hits += expectedHits.size();
    }
    EXPECT_GT(found, 100u);  // the comparisons are not vacuous
    EXPECT_GT(hits, 50u);
    EXPECT_GT(crowd, 16u);  // some spheres meet more proxies than a query gathers on the stack
}

TEST_F(Broadphase, ContactsFollowCollidersMovedFarByThemselvesByTheirParentsOrByTheirShape) {
    // With a width of 8 the gate covers x from -4 to 4, so the runner at x = 0 and the rider at x
    // = 3 can both be inside it at once.
    BoxCollider* gate = Box("Gate", {0, 0, 500});
    gate->SetSize({8, 1, 1});
    SphereCollider* runner = Mover("Runner", {0, 0, 0});
    GameObject* rig = GameObject::Create("Rig");
    rig->transform()->SetPosition({3, 0, 0});
    SphereCollider* rider = Sphere("Rider", {3, 0, 0}, 0.5f, rig->transform());
    rider->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Record(rider->gameObject());
    Step();
    EXPECT_EQ(Take(), "");
    runner->transform()->SetPosition({0, 0, 500});
    // Only the parent is moved. The rider has to be found at the gate although no call was made on
    // its own transform.
    rig->transform()->SetPosition({3, 0, 500});
    Step();
    EXPECT_EQ(Take(), "Runner:TriggerEnter:Gate Rider:TriggerEnter:Gate");
    // The object stays at z = 500 while its shape goes to 540, so both spheres are left behind
    // without having moved.
    gate->SetCenter({0, 0, 40});  // the same object, its shape far ahead
    Step();
    EXPECT_EQ(Take(), "Runner:TriggerExit:Gate Rider:TriggerExit:Gate");
    // Brings the rider to the new place of the shape. The runner stays at 500, so a single enter
    // is expected.
    rig->transform()->SetPosition({3, 0, 540});
    Step();
    EXPECT_EQ(Take(), "Rider:TriggerEnter:Gate");
}

TEST_F(Broadphase, ARunThatOutrunsTheMoveLogStillSeesEveryMove) {
    // Far more moves than the log keeps between two queries: the world notices it missed some
    // and looks at everything.
    SphereCollider* marker = Sphere("Marker", {0, 0, 0});
    std::vector<Transform*> others;
    for (int i = 0; i < 64; ++i) others.push_back(Sphere("Other", {100.0f + i, 0, 0})->transform());
    // This query brings the world up to date, so the moves that follow are all new to it.
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 1).size(), 1u);
    const std::uint64_t before = MoveLog::End();
    // The marker moves first, which makes its entry older than the thousands that follow and so
    // among the first to be lost.
    marker->transform()->SetPosition({0, 0, 30});
    for (int round = 0; round < 800; ++round)
        for (Transform* t : others) {
            // The position depends on the round, so it differs from the one before and each set is
            // a real move. The 800 rounds of 64 objects make 51,200 moves, above the 32,768
            // asserted below.
            t->SetPosition({100.0f + static_cast<float>(round % 7), 0, 0});
            (void)t->localToWorldMatrix();  // read, so that the next move is logged again
        }
    ASSERT_GT(MoveLog::End() - before, std::uint64_t{1} << 15);
    // Both places are checked: a stale entry would still answer at the origin, or the marker would
    // be missing at z = 30.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 30}, 1), std::vector<Collider*>{marker});
}

TEST(AabbTree, StaysBalancedWhateverOrderLeavesComeAndGoIn) {
    detail::AabbTree<geometry::Aabb> tree;
    std::vector<std::int32_t> leaves;
    // Unit cubes along z, each starting where the one before ends.
    auto boxAt = [](float z) { return geometry::Aabb{{0, 0, z}, {1, 1, z + 1}}; };
    // Sorted inserts are the worst case for a tree without rotations: a list.
    for (int i = 0; i < 4096; ++i) leaves.push_back(tree.Insert(boxAt(static_cast<float>(i)), i));
    // 4096 leaves are 2^12, so a perfect tree would be 12 deep and the bound allows twice that. A
    // list would be thousands deep.
    EXPECT_LE(tree.Height(), 24);
    // Every second leaf goes, which leaves 2048, or 2^11. The later bound of 22 is again twice the
    // perfect depth.
    for (int i = 0; i < 4096; i += 2) tree.Remove(leaves[static_cast<std::size_t>(i)]);
    // Sends leaf i to -i and so turns the order round. The ids handed out by Insert must still be
    // valid after all the removals and moves.
    for (int i = 1; i < 4096; i += 2) tree.Move(leaves[static_cast<std::size_t>(i)], boxAt(-static_cast<float>(i)));
    EXPECT_LE(tree.Height(), 22);
    std::vector<std::uint32_t> found;
    // Box i now covers z from -i to -i + 1. Box 101 ends at -100 and box 91 starts at -91, so both
    // reach into the query, while 103 ends at -102 and 89 starts at -89. Even numbers were
    // removed. The result is sorted because the tree visits leaves in an order of its own.
    tree.QueryBox(geometry::Aabb{{0, 0, -100.5f}, {1, 1, -90.5f}}, [&](std::uint32_t item) { found.push_back(item); });
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::uint32_t>{91, 93, 95, 97, 99, 101}));
}

class Broadphase2D : public ::testing::Test {
protected:
    World world;
    std::mt19937 rng{11};
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vector3 Somewhere() { return {Uniform(-30, 30), Uniform(-5, 5), 0}; }
};

// The 2D counterpart of the random test above: after each batch of changes, point queries must
// give what asking each live box in creation order gives.
TEST_F(Broadphase2D, OverlapPointFindsWhatTestingEveryColliderFinds) {
    std::vector<Handle<BoxCollider2D>> all;
    for (int i = 0; i < 120; ++i) {
        GameObject* go = GameObject::Create("B");
        go->transform()->SetPosition(Somewhere());
        auto* b = go->AddComponent<BoxCollider2D>();
        b->SetSize({Uniform(0.2f, 4), Uniform(0.2f, 4)});
        all.emplace_back(b);
    }
    std::size_t found = 0;
    for (int round = 0; round < 300; ++round) {
        for (int k = 0; k < 5; ++k) {
            BoxCollider2D* b = all[rng() % all.size()].Get();
            if (!b) continue;
            switch (rng() % 7) {
                case 0: b->transform()->SetPosition(Somewhere()); break;
                // Ten times the usual spread, so most of these land outside the area where points
                // are asked for.
                case 1: b->transform()->SetPosition(Somewhere() * 10.0f); break;
                case 2: b->SetSize({Uniform(0, 8), Uniform(0, 8)}); break;
                case 3: b->SetEnabled(!b->enabled()); break;
                // A turned box fills only part of its upright bounds. A point can then lie within
                // the bounds and still miss the box, and such a candidate has to be dropped.
                case 4: b->transform()->SetRotation(Quaternion::Euler(0, 0, Uniform(0, 90))); break;
                case 5: DestroyImmediate(b->gameObject()); break;
                case 6: b->gameObject()->SetLayer(b->gameObject()->layer() == 0 ? 9 : 0); break;
            }
        }
        for (int q = 0; q < 4; ++q) {
            const Vector2 p(Uniform(-30, 30), Uniform(-5, 5));
            // Even queries ask for layer 9 only and odd ones for all layers, so both masks are
            // used in each round.
            const int mask = q % 2 ? ~0 : (1 << 9);
            std::vector<Collider2D*> expected;
            for (const Handle<BoxCollider2D>& h : all)
                if (BoxCollider2D* b = h.Get();
                    b && TakesPart(b) && (mask & (1 << b->gameObject()->layer())) && b->OverlapPoint(p))
                    expected.push_back(b);
            EXPECT_EQ(Physics2D::OverlapPointAll(p, mask), expected) << "round " << round;
            found += expected.size();
        }
    }
    EXPECT_GT(found, 100u);
}

}  // namespace
}  // namespace engine::testing
