/*
 * Drives the collision world directly through its proxies, with no scene objects involved. A test
 * adds shapes under chosen creation orders, changes them by id, and calls Step to learn which
 * pairs began, went on or ended touching. The world remembers touching pairs from one step to the
 * next, so the order of the Step calls is part of what is tested. Overlap and ray queries are
 * checked separately, by hand-worked cases and by comparison with a test of each proxy. The
 * fixture writes a step's events as short text, so an expected step reads as one line.
 */
#include <gtest/gtest.h>
#include <random>

#include "engine/physics/detail/CollisionWorld.h"
#include "engine/physics/geometry/Overlap.h"
#include "engine/physics/geometry/Raycast.h"
#include "tests/engine/physics/GeometryHelpers.h"

namespace engine::detail {
namespace {

using geometry::testing::BoxAt;
using geometry::testing::Make;
using geometry::testing::SphereAt;

// A world with a fixture-friendly way to add proxies and read a step as text.
class CollisionWorldTest : public ::testing::Test {
protected:
    // Body 0, the default, stands for no body. Proxies with the same body value are not paired
    // with each other, and that covers both two static ones and two parts of one body.
    ProxyId Add(std::uint64_t order, const geometry::testing::Spec& s, std::uint64_t body = 0, bool trigger = false,
                int layer = 0) {
        ProxyDesc d;
        d.order = order;
        d.body = body;
        d.trigger = trigger;
        d.layer = layer;
        return world.Add(d, Make(s));
    }
    // "E1-2 S1-3 X2-3": phase, then the two creation orders.
    std::string Step() {
        // The events are written in the order the world returns them, so the string comparison
        // checks the order too.
        std::vector<StepEvent> events;
        world.Step(events);
        std::string out;
        for (const StepEvent& e : events) {
            if (!out.empty()) out += ' ';
            out += e.event.phase == ContactPhase::Enter ? 'E' : (e.event.phase == ContactPhase::Stay ? 'S' : 'X');
            // A c after the phase letter marks a collision pair and its absence a trigger pair:
            // Ec2-3 is a collision beginning between orders 2 and 3.
            if (e.event.pair.kind == PairKind::Collision) out += 'c';
            out += std::to_string(e.event.pair.loOrder) + "-" + std::to_string(e.event.pair.hiOrder);
        }
        return out;
    }
    CollisionWorld world;
};

TEST_F(CollisionWorldTest, EnterStayExitAsABodyMovesThrough) {
    Add(1, BoxAt({0, 0, 0}), 0, true);
    const ProxyId mover = Add(2, SphereAt({-3, 0, 0}, 0.5f), 7);
    EXPECT_EQ(Step(), "");
    // The sphere now reaches x = -0.4, so only its rim is inside the box.
    world.SetShape(mover, Make(SphereAt({-0.9f, 0, 0}, 0.5f)));
    EXPECT_EQ(Step(), "E1-2");
    EXPECT_EQ(Step(), "S1-2");
    // A move that stays within the box carries the touch on and does not start a new one.
    world.SetShape(mover, Make(SphereAt({0.5f, 0, 0}, 0.5f)));
    EXPECT_EQ(Step(), "S1-2");
    world.SetShape(mover, Make(SphereAt({3, 0, 0}, 0.5f)));
    EXPECT_EQ(Step(), "X1-2");
    // The exit is reported once. After that the pair is forgotten.
    EXPECT_EQ(Step(), "");
}

TEST_F(CollisionWorldTest, StaticPairsAndOneBodyNeverTouch) {
    Add(1, BoxAt({0, 0, 0}), 0, true);                 // tree trigger
    Add(2, BoxAt({0, -0.5f, 0}, {5, 1, 5}));           // ground under it
    Add(3, SphereAt({3, 0, 0}, 0.5f), 9);              // runner capsule stand-in
    Add(4, SphereAt({2.8f, 0.2f, 0}, 0.5f), 9, true);  // tool trigger of the same body
    // 1 and 2 overlap but neither has a body, and 3 and 4 overlap but share body 9, so neither
    // pair shows up. The ground ends at x = 2.5, exactly where the runner at x = 3 with radius 0.5
    // begins: a bare touch counts.
    EXPECT_EQ(Step(), "Ec2-3 E2-4");
}

TEST_F(CollisionWorldTest, TwoBodiesAreTestedOnce) {
    Add(5, SphereAt({0, 0, 0}, 0.5f), 1, true);
    Add(6, SphereAt({0.5f, 0, 0}, 0.5f), 2);
    // Both sides can move, so the pair could be found from either one. It must still come out as
    // one event.
    EXPECT_EQ(Step(), "E5-6");
}

TEST_F(CollisionWorldTest, LayerMatrixKeepsPairsApart) {
    Add(1, BoxAt({0, 0, 0}), 0, true, 8);
    Add(2, BoxAt({0, 0, 0}), 0, true, 9);
    Add(3, SphereAt({0, 0, 0}, 0.5f), 4, false, 3);
    world.layers().SetIgnore(3, 9, true);
    // Set as (3, 9) and read as (9, 3): the matrix does not depend on the order of the layers.
    EXPECT_TRUE(world.layers().Ignored(9, 3));
    EXPECT_EQ(Step(), "E1-3");
    world.layers().SetIgnore(3, 9, false);
    // 2 and 3 overlapped all along, but the pair was kept apart, so it starts with an enter while
    // 1-3 goes on.
    EXPECT_EQ(Step(), "S1-3 E2-3");
    // Ignoring a touching pair ends it like a separation would.
    world.layers().SetIgnore(8, 3, true);
    EXPECT_EQ(Step(), "X1-3 S2-3");
}

TEST_F(CollisionWorldTest, RemovingDropsPairsWithoutExitAndReaddingEntersAgain) {
    const ProxyId trigger = Add(1, BoxAt({0, 0, 0}), 0, true);
    Add(2, SphereAt({0, 0, 0}, 0.5f), 3);
    EXPECT_EQ(Step(), "E1-2");
    // Removing a proxy takes its remembered pairs along, so the next step has no exit to report.
    world.Remove(trigger);
    EXPECT_EQ(Step(), "");
    // The same creation order is used again. The pair still enters afresh, because nothing is kept
    // from before the removal.
    Add(1, BoxAt({0, 0, 0}), 0, true);
    EXPECT_EQ(Step(), "E1-2");
}

TEST_F(CollisionWorldTest, EventsComeInCreationOrderWhateverTheAddOrder) {
    Add(30, BoxAt({0, 0, 0}), 0, true);
    Add(10, BoxAt({0, 0, 0}), 0, true);
    Add(20, SphereAt({0, 0, 0}, 0.5f), 5);
    Add(40, BoxAt({0, 0, 0}), 0, true);
    // Only order 20 has a body, so each pair includes it. The lower order comes first within a
    // pair, and pairs are sorted by the lower and then the higher order, not by when they were
    // added.
    EXPECT_EQ(Step(), "E10-20 E20-30 E20-40");
}

TEST_F(CollisionWorldTest, CollisionPairsCarryContactsFromHiTowardsLo) {
    Add(1, BoxAt({0, -0.5f, 0}, {4, 1, 4}));
    // The box top is at y = 0 and the sphere reaches down to -0.1, so they overlap slightly.
    // Neither is a trigger, which makes this a collision with contacts.
    Add(2, SphereAt({0, 0.4f, 0}, 0.5f), 6);
    std::vector<StepEvent> events;
    world.Step(events);
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].contacts.size(), 1u);
    EXPECT_EQ(events[0].contacts[0].normal, Vector3::down);  // from the sphere (hi) to the box (lo)
}

TEST_F(CollisionWorldTest, QueriesFilterAndKeepCreationOrder) {
    Add(3, BoxAt({0, 0, 0}), 0, false, 2);
    Add(1, BoxAt({0.2f, 0, 0}), 0, true, 2);
    Add(2, SphereAt({0, 0, 0}, 0.5f), 0, false, 5);
    std::vector<ProxyId> found;
    // The empty filter lets through all the layers used here and triggers as well.
    world.Overlap(Make(SphereAt({0, 0, 0}, 0.1f)), {}, found);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(world.Desc(found[0]).order, 1u);
    EXPECT_EQ(world.Desc(found[1]).order, 2u);
    EXPECT_EQ(world.Desc(found[2]).order, 3u);
    found.clear();
    // Keeps layer 2 and leaves out triggers: order 1 is on that layer but is a trigger, and order
    // 2 is on layer 5, so only order 3 remains.
    world.Overlap(Make(SphereAt({0, 0, 0}, 0.1f)), {1u << 2, false}, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(world.Desc(found[0]).order, 3u);
}

TEST_F(CollisionWorldTest, RaycastTakesTheNearestAndTheEarlierOnTies) {
    // Added before order 4 on purpose: the tie has to go to the lower creation order and not to
    // the proxy that was added first.
    Add(5, BoxAt({0, 0, 0}, {2, 1, 2}));
    Add(4, BoxAt({0, 0, 0}, {1, 1, 1}));                       // same top face height as order 5
    Add(6, BoxAt({0, 2, 0}, {1, 1, 1}, {}, {0.1f, 1, 0.1f}));  // thin post above, off the ray
    RayResult r;
    ASSERT_TRUE(world.Raycast({{0.3f, 5, 0.3f}, Vector3::down}, Mathf::Infinity, {}, false, r));
    EXPECT_EQ(world.Desc(r.proxy).order, 4u);
    // The ray starts at y = 5 and both top faces are at 0.5, so the two distances are an equal
    // 4.5.
    EXPECT_FLOAT_EQ(r.hit.distance, 4.5f);
    std::vector<RayResult> all;
    world.RaycastAll({{0.3f, 5, 0.3f}, Vector3::down}, Mathf::Infinity, {}, false, all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(world.Desc(all[0].proxy).order, 4u);
    EXPECT_EQ(world.Desc(all[1].proxy).order, 5u);
    // A reach of 4.4 ends just short of the faces at 4.5.
    EXPECT_FALSE(world.Raycast({{0.3f, 5, 0.3f}, Vector3::down}, 4.4f, {}, false, r));
}

TEST_F(CollisionWorldTest, SortedAxisFindsWhatTestingEverythingFinds) {
    // Proxies of very different sizes move, grow and shrink between queries; each query must
    // find exactly what a test of every proxy finds, in creation order.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f), size(0.1f, 3.0f);
    // Orders run from 100 down to 41, so creation order is the reverse of the order of adding and
    // results cannot match by accident.
    std::vector<ProxyId> ids;
    for (int i = 0; i < 60; ++i)
        ids.push_back(Add(static_cast<std::uint64_t>(100 - i),
                          BoxAt({pos(rng), pos(rng), pos(rng)}, {size(rng), size(rng), size(rng)})));
    // A wide slab among small boxes. Its order of 1000 puts it last in the results.
    const ProxyId big = Add(1000, BoxAt({0, 0, 0}, {30, 1, 30}));
    std::size_t overlaps = 0, rayHits = 0;
    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 5; ++k) {
            const ProxyId id = ids[rng() % ids.size()];
            // The new shape is a sphere where the old one may have been a box, so the kind changes
            // under the same id as well as place and size.
            world.SetShape(id, Make(SphereAt({pos(rng), pos(rng), pos(rng)}, size(rng))));
        }
        // Shrinks the slab halfway through. Later queries must not find it by its former extent.
        if (round == 20) world.SetShape(big, Make(BoxAt({0, 0, 0}, {1, 1, 1})));
        // A scale of zero leaves a single point at the origin, the smallest bounds a proxy can
        // have.
        if (round == 30) world.SetShape(ids[0], Make(BoxAt({0, 0, 0}, {1, 1, 1}, {}, {0, 0, 0})));
        // The height is kept within 2 of zero, where the slab lies.
        const geometry::WorldShape query = Make(SphereAt({pos(rng), pos(rng) * 0.1f, pos(rng)}, size(rng) * 2.0f));
        std::vector<ProxyId> found;
        world.Overlap(query, {}, found);
        std::vector<ProxyId> expected;
        for (ProxyId id : world.InOrder())
            if (geometry::Overlap(world.Shape(id), query)) expected.push_back(id);
        EXPECT_EQ(found, expected) << "round " << round;
        overlaps += found.size();

        // Aimed at some proxy, so that rays do hit.
        const Vector3 from(pos(rng), pos(rng), pos(rng));
        // Aims at the centre of some proxy's bounds, and the reach goes 2 units past that point.
        const Vector3 to = world.Bounds(ids[rng() % ids.size()]).Center();
        const geometry::Ray3 ray{from, (to - from).normalized()};
        const float reach = (to - from).magnitude() + 2.0f;
        std::vector<RayResult> hits;
        world.RaycastAll(ray, reach, {}, false, hits);
        std::vector<ProxyId> hitIds, expectedHits;
        for (const RayResult& h : hits) hitIds.push_back(h.proxy);
        geometry::RayHitInfo info;
        for (ProxyId id : world.InOrder())
            if (geometry::Raycast(world.Shape(id), ray, reach, false, info)) expectedHits.push_back(id);
        EXPECT_EQ(hitIds, expectedHits) << "round " << round;
        rayHits += hits.size();

        // Straight down, as ground probes cast: two axes of the inverse direction are infinite,
        // and from a face plane of some proxy one of its slabs reads 0 times infinity.
        const geometry::Aabb face = world.Bounds(ids[static_cast<std::size_t>(round) % ids.size()]);
        // The first start is above the centre just aimed at, the second exactly above an edge of
        // another proxy's bounds. Both are higher than anything here, since centres stop at 20 and
        // sphere radii at 3.
        for (const Vector3 top : {Vector3(to.x, 30.0f, to.z), Vector3(face.min.x, 30.0f, face.max.z)}) {
            const geometry::Ray3 down{top, Vector3::down};
            hits.clear();
            world.RaycastAll(down, 100.0f, {}, false, hits);
            hitIds.clear();
            expectedHits.clear();
            for (const RayResult& h : hits) hitIds.push_back(h.proxy);
            for (ProxyId id : world.InOrder())
                if (geometry::Raycast(world.Shape(id), down, 100.0f, false, info)) expectedHits.push_back(id);
            EXPECT_EQ(hitIds, expectedHits) << "round " << round;
            rayHits += hits.size();
        }
    }
    EXPECT_GT(overlaps, 20u);  // the table is not vacuous
    EXPECT_GT(rayHits, 20u);
}

TEST_F(CollisionWorldTest, LongProxiesAreFoundWhereverTheyMoveAndWhenOthersGrowLong) {
    // A track: small boxes along z over a floor as long as the whole track.
    for (int i = 0; i < 40; ++i) Add(static_cast<std::uint64_t>(i + 1), BoxAt({2, 0.5f, i * 5.0f}));
    // Covers z from 0 to 200, many times the length of the boxes beside it.
    const ProxyId floor = Add(100, BoxAt({0, -0.5f, 100}, {4, 1, 200}));
    const ProxyId grower = Add(101, BoxAt({-1, 0.5f, 0}, {0.5f, 0.5f, 0.5f}));
    const ProxyId body = Add(102, SphereAt({0, 0.4f, 150}, 0.5f), 9);
    RayResult r;
    // Gives the id of the nearest proxy hit, or -1 for none. The ray runs at x = 0 from y = 2 down
    // to -1, past the track boxes at x = 2.
    auto shortRayDown = [&](float z) {
        r = {};
        return world.Raycast({{0, 2, z}, Vector3::down}, 3.0f, {}, false, r) ? static_cast<int>(r.proxy) : -1;
    };
    // The sphere's top at 0.9 is above the floor's top at 0, so it is hit first.
    EXPECT_EQ(shortRayDown(150), static_cast<int>(body));
    EXPECT_EQ(shortRayDown(190), static_cast<int>(floor));
    EXPECT_EQ(Step(), "Ec100-102");
    // The floor slides far along the track, staying long: found at its new place only.
    world.SetShape(floor, Make(BoxAt({0, -0.5f, 400}, {4, 1, 200})));
    EXPECT_EQ(shortRayDown(190), -1);
    EXPECT_EQ(shortRayDown(450), static_cast<int>(floor));
    EXPECT_EQ(Step(), "Xc100-102");
    // A small proxy turns long, then short again somewhere else.
    world.SetShape(grower, Make(BoxAt({0, 0.5f, 100}, {1, 0.5f, 180})));
    EXPECT_EQ(shortRayDown(170), static_cast<int>(grower));
    EXPECT_EQ(Step(), "Ec101-102");
    // Back to a length of 1 around z = 30. The query at 170 shows that nothing is left of the long
    // extent.
    world.SetShape(grower, Make(BoxAt({0, 0.5f, 30}, {1, 0.5f, 1})));
    EXPECT_EQ(shortRayDown(170), -1);
    EXPECT_EQ(shortRayDown(30), static_cast<int>(grower));
    EXPECT_EQ(Step(), "Xc101-102");
}

}  // namespace
}  // namespace engine::detail
