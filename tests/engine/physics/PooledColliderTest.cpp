// A pooled object is put away (its collider disabled or its object deactivated), hung under
// another parent and placed anew, then taken out again. From then on queries and contacts must
// see its collider where it now stands, exactly as a collider made there, whatever the broadphase
// held of its old place.
#include <gtest/gtest.h>
#include <ostream>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

// The two places differ in x as well as z because the 2D test sees only the plane: there the 6 in
// x is all that separates them, and the 40 in z plays no part.
const Vector3 kOld{0, 0, 0};
const Vector3 kNew{6, 0, 40};

// The same value must go to PutAway and TakeOut, since enabling a collider does not undo the
// deactivation of its object.
enum class Put { DisableCollider, DeactivateObject };

// What happens to the pooled object between putting it away and taking it out, on a parent that
// stands at the origin until a case moves it.
enum class Trip {
    ReparentThenMove,       // under the new parent, then its own position set
    MoveThenReparent,       // its position set while away, then hung under the parent keeping it
    ParentMovedWhileAway,   // hung under the parent at zero local offset, then the parent moved
    BackThenMovedAtOnce,    // taken out under the parent and moved before any query or step
    ParentMovedAfterReturn  // taken out at zero offset, then the parent moved before any step
};

// One row of the suite. The label also becomes the test's name suffix, so it has to be unique and
// made of letters and digits.
struct PoolCase {
    const char* label;
    Trip trip;
    Put put;
    friend void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.label; }
};

class PooledCollider : public ::testing::TestWithParam<PoolCase> {};

// A template because the 3D test passes a Collider and the 2D test a BoxCollider2D; the only calls
// needed are SetEnabled and gameObject.
template <class C> void PutAway(C& c, Put put) {
    if (put == Put::DisableCollider)
        c.SetEnabled(false);
    else
        c.gameObject()->SetActive(false);
}

template <class C> void TakeOut(C& c, Put put) {
    if (put == Put::DisableCollider)
        c.SetEnabled(true);
    else
        c.gameObject()->SetActive(true);
}

// Runs the case's trip on c, calling idleFrames at each point where frames may pass.
template <class C, class Idle> void Travel(C& c, Transform& parent, const PoolCase& k, Idle&& idleFrames) {
    Transform* t = c.transform();
    // Putting away comes first on every trip, so any reparenting happens while the collider is out
    // of use.
    PutAway(c, k.put);
    idleFrames();
    // Cases that break share the tail below, which idles once more and then takes the object out.
    // The two that return have already taken it out themselves, because their last move must come
    // after that with no idle point in between.
    switch (k.trip) {
        case Trip::ReparentThenMove:
            // With false the local pose is kept. The parent is still at the origin here, so the
            // object stays where it was until its own position is set.
            t->SetParent(&parent, false);
            idleFrames();
            t->SetPosition(kNew);
            break;
        case Trip::MoveThenReparent:
            t->SetPosition(kNew);
            idleFrames();
            // With true the world position is kept, so the object must still be at kNew
            // afterwards.
            t->SetParent(&parent, true);
            break;
        case Trip::ParentMovedWhileAway:
            t->SetParent(&parent, false);
            // At zero local offset the object stands wherever its parent does, so the later move
            // writes only the parent's transform and never the collider's own.
            t->SetLocalPosition(Vector3::zero);
            idleFrames();
            parent.SetPosition(kNew);
            break;
        case Trip::BackThenMovedAtOnce:
            t->SetParent(&parent, true);
            idleFrames();
            TakeOut(c, k.put);
            // Nothing has queried or stepped since the object came back, so whatever was set up on
            // its return must not pin it to the old place.
            t->SetPosition(kNew);
            return;
        case Trip::ParentMovedAfterReturn:
            t->SetParent(&parent, false);
            t->SetLocalPosition(Vector3::zero);
            idleFrames();
            TakeOut(c, k.put);
            // As above, but the late move reaches the collider only through its parent.
            parent.SetPosition(kNew);
            return;
    }
    idleFrames();
    TakeOut(c, k.put);
}

// Each trip runs 16 times, once for every mix of shape, trigger flag, earlier move and idling, and
// each run builds its own scene. The queries at the new place come before the next step, so they
// cannot lean on a step to bring the collider up to date.
TEST_P(PooledCollider, IsFoundAndTouchedAtItsNewPlaceOnly) {
    const PoolCase& k = GetParam();
    for (const bool sphere : {false, true})
        for (const bool trigger : {true, false})
            for (const bool movedBefore : {false, true})
                for (const bool idle : {false, true}) {
                    SCOPED_TRACE(::testing::Message()
                                 << (sphere ? "sphere" : "box") << (trigger ? " trigger" : " solid")
                                 << (movedBefore ? ", moved before" : ", never moved")
                                 << (idle ? ", steps while away" : ", no step while away"));
                    // The fillers stand at x from -20 to -13 and y 5, clear of both places and of
                    // the runner's path, so the overlaps below can expect the key alone.
                    PhysicsScene s;
                    // Enough colliders around that the still ones are held in the hierarchy.
                    for (int i = 0; i < 48; ++i)
                        s.Box("Filler", {-20.0f + static_cast<float>(i % 8), 5, static_cast<float>(i)});
                    Transform* parent = GameObject::Create("Pool")->transform();
                    Collider* key = nullptr;
                    if (sphere)
                        key = s.Sphere("Key", kOld, 0.5f);
                    else
                        key = s.Box("Key", kOld, trigger);
                    // The sphere is built without a trigger argument, so the flag is set here for
                    // both shapes.
                    key->SetIsTrigger(trigger);
                    s.Record(key->gameObject());
                    // Thirty units back along z, the runner touches nothing until the test moves
                    // it.
                    SphereCollider* runner = s.Mover("Runner", kOld - Vector3(0, 0, 30));
                    // This query makes the physics side take in the key at its old place before
                    // the trip begins, which is the state that could go stale.
                    ASSERT_EQ(Physics::OverlapSphere(kOld, 0.1f), std::vector<Collider*>{key});
                    if (movedBefore) {
                        // The shift is small enough that the key still covers the probe: a sphere
                        // of radius 0.5 now spans z from -0.3 to 0.7. It leaves a collider that
                        // has been seen to move and then put back.
                        key->transform()->SetPosition(kOld + Vector3(0, 0, 0.2f));
                        ASSERT_EQ(Physics::OverlapSphere(kOld, 0.1f), std::vector<Collider*>{key});
                        key->transform()->SetPosition(kOld);
                    }
                    s.Step();
                    ASSERT_EQ(s.Take(), "");

                    Travel(*key, *parent, k, [&] {
                        // Without idling nothing looks at the physics during the trip, so every
                        // change piles up until the first query after the return.
                        if (!idle) return;
                        s.Step();
                        (void)Physics::OverlapSphere(kOld, 3);
                        (void)Physics::OverlapSphere(kNew, 3);
                    });
                    // Checks the trip itself first, so a failure further down points at the
                    // collider and not at the transforms.
                    ASSERT_EQ(key->transform()->position(), kNew);

                    EXPECT_TRUE(Physics::OverlapSphere(kOld, 0.1f).empty());
                    EXPECT_EQ(Physics::OverlapSphere(kNew, 0.1f), std::vector<Collider*>{key});
                    // The probe reaches 0.46 from the centre, just inside the half extent of 0.5,
                    // so the size is checked along with the position.
                    EXPECT_TRUE(Physics::CheckSphere(kNew + Vector3(0, 0, 0.45f), 0.01f));
                    // A collider made there stands exactly as the pooled one does.
                    Collider* fresh = sphere ? static_cast<Collider*>(s.Sphere("Fresh", kNew, 0.5f))
                                             : static_cast<Collider*>(s.Box("Fresh", kNew, trigger));
                    EXPECT_EQ(key->bounds().min(), fresh->bounds().min());
                    EXPECT_EQ(key->bounds().max(), fresh->bounds().max());
                    // The key comes first although it was taken out just before: it was created
                    // earlier than the fresh one.
                    EXPECT_EQ(Physics::OverlapSphere(kNew, 0.1f), (std::vector<Collider*>{key, fresh}));
                    // Left enabled, the fresh collider would meet the runner too and add its own
                    // events to the log.
                    fresh->SetEnabled(false);

                    // The runner passes through the new place in small steps: one enter, one exit.
                    const std::string kind = trigger ? "Trigger" : "Collision";
                    std::string seen;
                    // A step of 0.25 is exact in binary, so the loop visits 25 places from -3 to 3
                    // without drift.
                    for (float z = -3.0f; z <= 3.0f; z += 0.25f) {
                        runner->transform()->SetPosition(kNew + Vector3(0, 0, z));
                        s.Step();
                        const std::string step = s.Take();
                        if (!step.empty()) seen += (seen.empty() ? "" : " | ") + step;
                    }
                    std::string expected = "Key:" + kind + "Enter:Runner Runner:" + kind + "Enter:Key";
                    // Just the front of the text is compared. The exit and the absence of a second
                    // enter are looked for separately, as their place in the text is not fixed.
                    EXPECT_EQ(seen.substr(0, expected.size()), expected);
                    EXPECT_NE(seen.find("Key:" + kind + "Exit:Runner"), std::string::npos) << seen;
                    // Searching from index 1 skips the enter that opens the text, so any match is
                    // a repeated one.
                    EXPECT_EQ(seen.find("Key:" + kind + "Enter:Runner", 1), std::string::npos) << seen;
                }
}

// Writes the 2D callbacks into a log shared by all boxes of a run. The log pointer must be set
// before contacts are dispatched, since Note uses it unchecked.
class Recorder2D : public Component {
public:
    ContactLog* log = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter2D(Collision2D& c) override { Note("CollisionEnter", *c.collider()); }
    void OnCollisionExit2D(Collision2D& c) override { Note("CollisionExit", *c.collider()); }

private:
    void Note(const char* event, Collider2D& other) {
        // Gives lines such as "Key:TriggerEnter:Runner", with the receiver first and the other
        // party last.
        log->push_back(gameObject()->name() + ":" + event + ":" + other.gameObject()->name());
    }
};

// The same trips in the plane, four runs for each case. Here contacts are stepped and dispatched
// by hand instead of through the 3D scene helper.
TEST_P(PooledCollider, IsFoundAndTouchedAtItsNewPlaceOnlyIn2D) {
    const PoolCase& k = GetParam();
    for (const bool trigger : {true, false})
        for (const bool idle : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << (trigger ? "trigger" : "solid") << (idle ? ", steps while away" : ", no step while away"));
            World world;
            Physics2D::SetGravity(Vector2::zero);
            ContactLog log;
            auto box = [&](const char* name, Vector3 at) {
                GameObject* go = GameObject::Create(name);
                go->transform()->SetPosition(at);
                auto* b = go->AddComponent<BoxCollider2D>();
                go->AddComponent<Recorder2D>()->log = &log;
                return b;
            };
            for (int i = 0; i < 48; ++i) box("Filler", {-20.0f + static_cast<float>(i % 8), 5, 0});
            Transform* parent = GameObject::Create("Pool")->transform();
            BoxCollider2D* key = box("Key", kOld);
            key->SetIsTrigger(trigger);
            // The runner is set back along x, since a distance in z would not separate it from the
            // key in 2D.
            BoxCollider2D* runner = box("Runner", kOld - Vector3(30, 0, 0));
            runner->gameObject()->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
            PhysicsWorld2D& physics = PhysicsWorld2D::Of(world);
            // Callbacks are delivered by the dispatch, so the log is read only after both calls.
            auto step = [&] {
                physics.Step();
                physics.DispatchContacts();
            };
            ASSERT_EQ(Physics2D::OverlapPointAll({0, 0}), std::vector<Collider2D*>{key});
            step();
            ASSERT_TRUE(log.empty());

            const Vector3 to(kNew.x, kNew.y, 0);
            const Vector3 from(kOld.x, kOld.y, 0);
            // The 2D trip goes to the same place in the plane.
            Travel(*key, *parent, k, [&] {
                if (!idle) return;
                step();
                (void)Physics2D::OverlapPointAll({0, 0});
                (void)Physics2D::OverlapPointAll({to.x, to.y});
            });
            // The whole position is compared, z of 40 included, even though the queries use just x
            // and y.
            ASSERT_EQ(key->transform()->position(), kNew);
            EXPECT_TRUE(Physics2D::OverlapPointAll({from.x, from.y}).empty());
            EXPECT_EQ(Physics2D::OverlapPointAll({to.x, to.y}), std::vector<Collider2D*>{key});

            const std::string kind = trigger ? "Trigger" : "Collision";
            std::vector<std::string> seen;
            for (float x = -3.0f; x <= 3.0f; x += 0.25f) {
                runner->transform()->SetPosition(kNew + Vector3(x, 0, 0));
                step();
                // Both sides record each contact; only lines that start with "Key:" are kept, so
                // every event counts once.
                for (const std::string& e : log)
                    if (e.rfind("Key:", 0) == 0) seen.push_back(e);
                // Without this the next turn would collect the same events again.
                log.clear();
            }
            // The full list is compared, so a second enter, a missing exit or a wrong order all
            // fail.
            EXPECT_EQ(seen, (std::vector<std::string>{"Key:" + kind + "Enter:Runner", "Key:" + kind + "Exit:Runner"}));
        }
}

// Five trips, each with both ways of putting away, make ten cases, and both tests above run on all
// of them.
INSTANTIATE_TEST_SUITE_P(
    Trips, PooledCollider,
    ::testing::Values(PoolCase{"ReparentedThenMoved", Trip::ReparentThenMove, Put::DisableCollider},
                      PoolCase{"MovedThenReparented", Trip::MoveThenReparent, Put::DisableCollider},
                      PoolCase{"ParentMovedWhileAway", Trip::ParentMovedWhileAway, Put::DisableCollider},
                      PoolCase{"BackThenMovedAtOnce", Trip::BackThenMovedAtOnce, Put::DisableCollider},
                      PoolCase{"ParentMovedAfterReturn", Trip::ParentMovedAfterReturn, Put::DisableCollider},
                      PoolCase{"ObjectReparentedThenMoved", Trip::ReparentThenMove, Put::DeactivateObject},
                      PoolCase{"ObjectMovedThenReparented", Trip::MoveThenReparent, Put::DeactivateObject},
                      PoolCase{"ObjectParentMovedWhileAway", Trip::ParentMovedWhileAway, Put::DeactivateObject},
                      PoolCase{"ObjectBackThenMovedAtOnce", Trip::BackThenMovedAtOnce, Put::DeactivateObject},
                      PoolCase{"ObjectParentMovedAfterReturn", Trip::ParentMovedAfterReturn, Put::DeactivateObject}),
    [](const ::testing::TestParamInfo<PoolCase>& c) { return std::string(c.param.label); });

}  // namespace
}  // namespace engine::testing
