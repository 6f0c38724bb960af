/*
 * Steps a physics world by hand and checks that contacts of one collider reach the subscribers of
 * its relay as enter, stay and exit, each with the other object. Listen turns every event into a
 * line of text, so a whole pass is compared as one ordered list of strings. The 3D tests share a
 * fixture that moves a sphere in and out of a gate, while the 2D test builds its own world for
 * each contact kind. In both, a physics step has to be followed by a dispatch before the lines are
 * read.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Widgets/Physics/PhysicsDetection2D.h"
#include "Corvane/Widgets/Physics/PhysicsDetection3D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Lines = std::vector<std::string>;

// Every event of a relay written as "<label>.<Event>:<other object>".
template <class Relay, class Collider, class Collision>
void Listen(Relay& relay, const std::string& label, Lines& out) {
    // Builds one handler per event name. The label and the name are captured by value because the
    // handlers run after Listen has returned; the output list is captured by reference, so it has
    // to outlive every event the relay raises.
    auto other = [&out, label](const char* event) {
        return [&out, label, event](Collider& c) { out.push_back(label + "." + event + ":" + c.gameObject()->name()); };
    };
    // Collision events pass a collision record instead of a collider, so the other object's name
    // is reached through the record's collider.
    auto record = [&out, label](const char* event) {
        return [&out, label, event](Collision& c) {
            out.push_back(label + "." + event + ":" + c.collider()->gameObject()->name());
        };
    };
    relay.TriggerEnter.AddFunction(other("TriggerEnter"));
    relay.TriggerStay.AddFunction(other("TriggerStay"));
    relay.TriggerExit.AddFunction(other("TriggerExit"));
    relay.CollisionEnter.AddFunction(record("CollisionEnter"));
    relay.CollisionStay.AddFunction(record("CollisionStay"));
    relay.CollisionExit.AddFunction(record("CollisionExit"));
}

struct Relay3DTest : ::testing::Test {
    // Held by pointer so that a test can swap in a fresh world halfway through.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    Lines lines;

    // The physics world is looked up on each call because the fixture's world may have been
    // replaced since the last one.
    void Step() {
        engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(*world);
        physics.Step();
        physics.DispatchContacts();
    }
    // A kinematic sphere that passes in and out of the relay's collider over three steps.
    void PassThrough(Corvane::PhysicsDetection3D& relay) {
        GameObject* runner = GameObject::Create("Runner");
        runner->transform()->SetPosition({0, 0, -5});
        runner->AddComponent<engine::SphereCollider>();
        runner->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        // One step with the runner 5 units away from the origin, so that the contact begins in the
        // next step and not in this one.
        Step();
        runner->transform()->SetPosition(relay.transform()->position());
        Step();  // enter
        Step();  // stay
        // The runner is left here and not destroyed, so it is clear of a gate at the origin when a
        // second pass creates another one.
        runner->transform()->SetPosition({0, 0, 5});
        Step();  // exit
    }
    Corvane::PhysicsDetection3D* MakeRelay(bool trigger) {
        GameObject* gate = GameObject::Create("Gate");
        gate->AddComponent<engine::BoxCollider>()->SetIsTrigger(trigger);
        return gate->AddComponent<Corvane::PhysicsDetection3D>();
    }
};

TEST_F(Relay3DTest, EachContactKindIsRaisedWithTheOtherSide) {
    struct Case {
        bool trigger;
        Lines expected;
    };
    const Case cases[] = {
        {true, {"A.TriggerEnter:Runner", "A.TriggerStay:Runner", "A.TriggerExit:Runner"}},
        {false, {"A.CollisionEnter:Runner", "A.CollisionStay:Runner", "A.CollisionExit:Runner"}},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the first gate and runner out of the second, and
        // clearing the list drops the three lines they left.
        world = std::make_unique<engine::World>();
        lines.clear();
        Corvane::PhysicsDetection3D* relay = MakeRelay(c.trigger);
        // The collider and collision types appear in no parameter of Listen, so they can't be
        // deduced and are spelled out.
        Listen<Corvane::PhysicsDetection3D, engine::Collider, engine::Collision>(*relay, "A", lines);
        PassThrough(*relay);
        EXPECT_EQ(lines, c.expected) << (c.trigger ? "trigger" : "collision");
    }
}

TEST_F(Relay3DTest, WithoutSubscribersNothingHappensThenSubscribersRunInOrder) {
    Corvane::PhysicsDetection3D* relay = MakeRelay(true);
    PassThrough(*relay);  // no handler: nothing to call, nothing breaks
    Listen<Corvane::PhysicsDetection3D, engine::Collider, engine::Collision>(*relay, "First", lines);
    Listen<Corvane::PhysicsDetection3D, engine::Collider, engine::Collision>(*relay, "Second", lines);
    PassThrough(*relay);
    // Both labels subscribed after the first pass, so only the second pass is listed. The lines
    // alternate per event: First and Second both get the enter before either gets the stay.
    const Lines expected{"First.TriggerEnter:Runner", "Second.TriggerEnter:Runner", "First.TriggerStay:Runner",
                         "Second.TriggerStay:Runner", "First.TriggerExit:Runner",   "Second.TriggerExit:Runner"};
    EXPECT_EQ(lines, expected);
}

TEST(Relay2DTest, EachContactKindIsRaisedWithTheOtherSide) {
    for (const bool trigger : {true, false}) {
        engine::World world;
        engine::Physics2D::SetGravity(engine::Vector2::zero);
        Lines lines;
        GameObject* gate = GameObject::Create("Gate");
        gate->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(trigger);
        auto* relay = gate->AddComponent<Corvane::PhysicsDetection2D>();
        Listen<Corvane::PhysicsDetection2D, engine::Collider2D, engine::Collision2D>(*relay, "A", lines);
        GameObject* ball = GameObject::Create("Ball");
        ball->AddComponent<engine::BoxCollider2D>();
        ball->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        engine::PhysicsWorld2D& physics = engine::PhysicsWorld2D::Of(world);
        // The ball is created at the gate's own position, so no approach is needed: the first step
        // gives the enter and the second the stay. Moving it to x = 10 afterwards gives the exit.
        for (int i = 0; i < 2; ++i) {
            physics.Step();
            physics.DispatchContacts();
        }
        ball->transform()->SetPosition({10, 0, 0});
        physics.Step();
        physics.DispatchContacts();
        const std::string kind = trigger ? "Trigger" : "Collision";
        const Lines expected{"A." + kind + "Enter:Ball", "A." + kind + "Stay:Ball", "A." + kind + "Exit:Ball"};
        EXPECT_EQ(lines, expected);
    }
}

}  // namespace
