/*
 * Runs whole physics steps over small scenes and compares the exact text of the trigger and
 * collision calls that recording objects receive. A test places colliders, steps, and reads Take,
 * whose entries have the form receiver:event:other and cover what came since the previous Take.
 * Expectations therefore build on each other: a stay or an exit is right only because an earlier
 * step in the same test made the pair. The strings fix the order as well, with the earlier created
 * side of a pair called first and pairs following creation order.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

class TriggerContacts : public ::testing::Test, public PhysicsScene {};

TEST_F(TriggerContacts, EnterThenStayEveryStepThenExitAsTheMoverPasses) {
    BoxCollider* gate = Box("Gate", {0, 0, 0});
    Record(gate->gameObject());
    SphereCollider* runner = Mover("Runner", {0, 0, -3});
    Step();
    EXPECT_EQ(Take(), "");
    // The mover is a sphere of radius 0.5, so at z = -0.9 its front reaches z = -0.4 and is inside
    // the gate while its centre is still outside.
    runner->transform()->SetPosition({0, 0, -0.9f});
    Step();
    EXPECT_EQ(Take(), "Gate:TriggerEnter:Runner Runner:TriggerEnter:Gate");
    Step();
    EXPECT_EQ(Take(), "Gate:TriggerStay:Runner Runner:TriggerStay:Gate");
    runner->transform()->SetPosition({0, 0, 3});
    Step();
    EXPECT_EQ(Take(), "Gate:TriggerExit:Runner Runner:TriggerExit:Gate");
    Step();
    EXPECT_EQ(Take(), "");
}

TEST_F(TriggerContacts, TheFrameRunsTheStepAfterFixedUpdateOncePerFixedStep) {
    // A frame of 0.09 s holds four fixed steps of 0.02 s: four stays after the enter.
    Record(Box("Gate", {0, 0, 0})->gameObject());
    Mover("Runner", {0, 0, 0});
    world.RunFrames(1, 0.02f);
    EXPECT_EQ(Take(), "Gate:TriggerEnter:Runner Runner:TriggerEnter:Gate");
    // 0.09 / 0.02 is 4.5, so four steps run and the remaining half step runs none.
    world.RunFrames(1, 0.09f);
    std::size_t stays = 0;
    // The comparison yields a bool that adds 1 for each stay entry, whichever object received it.
    for (const std::string& s : log) stays += s.find("TriggerStay") != std::string::npos;
    EXPECT_EQ(stays, 8u);  // four steps, two receivers each
}

TEST_F(TriggerContacts, StaticCollidersNeverTouchAndOneBodyNeverTouchesItself) {
    Record(Box("Tree", {0, 0, 0})->gameObject());
    // Tree and Ground overlap, and one of them is a trigger, but neither has a rigidbody, so the
    // pair gives no call.
    Record(Box("Ground", {0, -0.5f, 0}, false)->gameObject());
    // The runner: body and capsule on the root, the tool trigger on a child.
    auto* capsule = Make<CapsuleCollider>("Runner", {5, 0, 0});
    capsule->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Record(capsule->gameObject());
    BoxCollider* tool = Box("Tool", {5, 0, 0.5f}, true, capsule->transform());
    Record(tool->gameObject());
    // The tool has no body of its own and takes the one on its parent. It overlaps the capsule,
    // and sharing that body is what keeps the two from being a pair.
    EXPECT_EQ(tool->attachedRigidbody(), capsule->GetComponent<Rigidbody>());
    Step();
    EXPECT_EQ(Take(), "");
}

TEST_F(TriggerContacts, ACallReachesTheBodysObjectToo) {
    Record(Box("Switch", {0, 0, 0})->gameObject());
    // The body sits on the root without a collider, and the collider sits on a child. The child
    // hears the call first and the body's object after it, while the switch gets one call that
    // names the collider, Feet.
    auto* root = Make<Rigidbody>("Follower", {0, 0, 0});
    Record(root->gameObject());
    SphereCollider* feet = Sphere("Feet", {0, 0, 0}, 0.5f, root->transform());
    Record(feet->gameObject());
    Step();
    EXPECT_EQ(Take(), "Switch:TriggerEnter:Feet Feet:TriggerEnter:Switch Follower:TriggerEnter:Switch");
}

TEST_F(TriggerContacts, LayerMatrixDecidesWhichLayersMeet) {
    BoxCollider* gate = Box("Gate", {0, 0, 0});
    gate->gameObject()->SetLayer(9);
    Record(gate->gameObject());
    SphereCollider* tool = Mover("Tool", {0, 0, 0});
    tool->gameObject()->SetLayer(10);
    Physics::IgnoreLayerCollision(9, 10);
    // The layers are asked for in the opposite order to show that the setting holds both ways
    // round.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    Step();
    EXPECT_EQ(Take(), "");
    // Passing false lifts the ignore. Nothing has moved, yet the next step begins the pair, so the
    // matrix is consulted again for colliders at rest.
    Physics::IgnoreLayerCollision(9, 10, false);
    Step();
    EXPECT_EQ(Take(), "Gate:TriggerEnter:Tool Tool:TriggerEnter:Gate");
    // Moving the mover onto an ignored layer ends the pair.
    Physics::IgnoreLayerCollision(9, 11);
    tool->gameObject()->SetLayer(11);
    // This loss of contact does send exits, unlike disabling or deactivating a collider, which
    // drops the pair silently.
    Step();
    EXPECT_EQ(Take(), "Gate:TriggerExit:Tool Tool:TriggerExit:Gate");
}

TEST_F(TriggerContacts, SeveralBeginningsInOneStepComeInCreationOrder) {
    SphereCollider* runner = Mover("Runner", {0, 0, -5});
    // The creation order C, A, B matches neither the names nor the z positions 0.6, -0.6, 0, so
    // sorting by either would fail the check.
    Box("C", {0, 0, 0.6f});
    Box("A", {0, 0, -0.6f});
    Box("B", {0, 0, 0});
    // The runner was made out of reach and moves in before the first step, so all three pairs
    // begin in the same step.
    runner->transform()->SetPosition({0, 0, 0});
    Step();
    // The runner was made first: every pair starts with it, then the gates by creation.
    EXPECT_EQ(Take(), "Runner:TriggerEnter:C Runner:TriggerEnter:A Runner:TriggerEnter:B");
}

TEST_F(TriggerContacts, DisablingDeactivatingOrDestroyingDropsThePairWithoutExit) {
    BoxCollider* gate = Box("Gate", {0, 0, 0});
    Record(gate->gameObject());
    Mover("Runner", {0, 0, 0});
    Step();
    // Discards the enter calls so that the next check sees nothing but what disabling causes.
    Take();

    gate->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), "");
    // An enter rather than a stay after enabling again proves that the pair was forgotten and not
    // just muted.
    gate->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), "Gate:TriggerEnter:Runner Runner:TriggerEnter:Gate");

    gate->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(Take(), "");
    gate->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(Take(), "Gate:TriggerEnter:Runner Runner:TriggerEnter:Gate");

    Destroy(gate->gameObject());
    Step();  // marked, not yet gone: no contacts, no exit
    EXPECT_EQ(Take(), "");
}

TEST_F(TriggerContacts, ZeroScaleTriggerTouchesNothingFlatOneStillDoes) {
    Record(Box("Obstacle", {0, 0, 1})->gameObject());
    auto* runner = Make<Rigidbody>("Runner", {0, 0, 0});
    BoxCollider* tool = Box("Tool", {0, 0, 1}, true, runner->transform());
    // With no size on any axis the tool gives no contact although it sits right on the obstacle.
    // The flat scale (1, 0, 1) further down still counts as touching and carries the pair on as a
    // stay.
    tool->transform()->SetLocalScale({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), "");
    tool->transform()->SetLocalScale({1, 1, 1});
    Step();
    EXPECT_EQ(Take(), "Obstacle:TriggerEnter:Tool");
    tool->transform()->SetLocalScale({1, 0, 1});
    Step();
    EXPECT_EQ(Take(), "Obstacle:TriggerStay:Tool");
    // Shrunk to nothing (the tool's lose animation) it leaves like any separation.
    runner->transform()->SetLocalScale({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), "Obstacle:TriggerExit:Tool");
}

TEST_F(TriggerContacts, MirroredParentPlacesTheChildTrigger) {
    Record(Box("Left", {-2, 0, 0})->gameObject());
    Record(Box("Right", {2, 0, 0})->gameObject());
    auto* root = Make<Rigidbody>("Piece", {0, 0, 0});
    root->transform()->SetLocalScale({-1, 1, 1});
    // The parent mirrors x, so local x = 2 becomes -1 * 2 = -2 in the world. The probe therefore
    // meets Left and not Right.
    Sphere("Probe", {}, 0.3f, root->transform())->transform()->SetLocalPosition({2, 0, 0});
    Step();
    EXPECT_EQ(Take(), "Left:TriggerEnter:Probe");
}

// ---- handlers changing the scene while the step is being dispatched ----

TEST_F(TriggerContacts, HandlerDisablingItsColliderEndsThatPairOnly) {
    BoxCollider* obstacle = Box("Obstacle", {0, 0, 0.2f});
    Record(obstacle->gameObject())->onCall = [obstacle](const std::string& e, Collider&) {
        if (e == "TriggerEnter") obstacle->SetEnabled(false);  // an obstacle switches off when hit
    };
    Mover("Runner", {0, 0, 0});
    Record(Box("Coin", {0, 0, -0.2f})->gameObject());
    Step();
    // The obstacle is the earlier side: once it is off, the runner hears nothing of that pair.
    EXPECT_EQ(Take(), "Obstacle:TriggerEnter:Runner Runner:TriggerEnter:Coin Coin:TriggerEnter:Runner");
    Step();
    // The obstacle's pair has gone without an exit, and the coin's pair goes on as a stay,
    // untouched by what the handler did.
    EXPECT_EQ(Take(), "Runner:TriggerStay:Coin Coin:TriggerStay:Runner");
}

TEST_F(TriggerContacts, HandlerMovingCreatingAndDestroyingTakesEffectNextStep) {
    SphereCollider* runner = Mover("Runner", {0, 0, 0});
    BoxCollider* a = Box("A", {0, 0, 0});
    BoxCollider* b = Box("B", {0, 0, 0});
    Record(a->gameObject())->onCall = [&](const std::string& e, Collider&) {
        if (e != "TriggerEnter") return;
        // The pairs of this step were settled before the handler ran, so the move ends nothing
        // yet. The exit from A and the enter with Spawned wait for the next step.
        runner->transform()->SetPosition({10, 0, 0});  // moved away
        Box("Spawned", {10, 0, 0});                    // where it lands
        Destroy(b->gameObject());
    };
    Step();
    // Destroying B marks it: its pair with the runner gets no call from here on.
    EXPECT_EQ(Take(), "Runner:TriggerEnter:A A:TriggerEnter:Runner");
    Step();
    // B does not appear because its pair was never announced, so there is nothing to exit from.
    // The runner's pair with A was made before the one with Spawned, which puts the exits first.
    EXPECT_EQ(Take(), "Runner:TriggerExit:A A:TriggerExit:Runner Runner:TriggerEnter:Spawned");
}

TEST_F(TriggerContacts, HandlerDestroyingItselfImmediatelyIsSafe) {
    Mover("Runner", {0, 0, 0});
    BoxCollider* gate = Box("Gate", {0, 0, 0});
    Record(gate->gameObject())->onCall = [gate](const std::string&, Collider&) {
        // This destroys the object that owns the recorder whose handler is still running. The
        // handler reads nothing after this line, and dispatch has to go on to the pair with Other
        // without using the gate again.
        DestroyImmediate(gate->gameObject());
    };
    Record(Box("Other", {0, 0, 0})->gameObject());
    Step();
    EXPECT_EQ(Take(),
              "Runner:TriggerEnter:Gate Gate:TriggerEnter:Runner Runner:TriggerEnter:Other "
              "Other:TriggerEnter:Runner");
    Step();
    EXPECT_EQ(Take(), "Runner:TriggerStay:Other Other:TriggerStay:Runner");
}

TEST_F(TriggerContacts, AThrowingHandlerIsLoggedAndDispatchGoesOn) {
    // The capture has to exist before the step, since the exception is logged during dispatch.
    Log::Capture capture;
    Mover("Runner", {0, 0, 0});
    Record(Box("Bad", {0, 0, 0})->gameObject())->onCall = [](const std::string&, Collider&) {
        throw std::runtime_error("handler failed");
    };
    Record(Box("Good", {0, 0, 0})->gameObject());
    Step();
    EXPECT_EQ(Take(),
              "Runner:TriggerEnter:Bad Bad:TriggerEnter:Runner Runner:TriggerEnter:Good Good:TriggerEnter:Runner");
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "handler failed"));
}

TEST_F(TriggerContacts, DisabledComponentsStillHearContacts) {
    Mover("Runner", {0, 0, 0});
    Recorder* r = Record(Box("Gate", {0, 0, 0})->gameObject());
    // This turns off the listening component, not the collider, so the pair still forms and the
    // call still arrives.
    r->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), "Runner:TriggerEnter:Gate Gate:TriggerEnter:Runner");
}

TEST_F(TriggerContacts, ManyListenersOnOneObjectHearInComponentOrder) {
    Mover("Runner", {0, 0, 0});
    GameObject* gate = Box("Gate", {0, 0, 0})->gameObject();
    std::vector<int> heard;
    std::vector<Recorder*> listeners;
    // Listeners sit at indexes 0 to 10, and the one at 2 destroys the one at 9. The expected list
    // skips 9 but still has 10, so a destroyed listener is passed over without ending the loop.
    for (int i = 0; i < 11; ++i) {
        Recorder* r = gate->AddComponent<Recorder>();
        r->onCall = [&heard, i](const std::string&, Collider&) { heard.push_back(i); };
        listeners.push_back(r);
    }
    // One far down the list is destroyed by an earlier one's call: it hears nothing.
    listeners[2]->onCall = [&heard, &listeners](const std::string&, Collider&) {
        heard.push_back(2);
        Destroy(listeners[9]);
    };
    Step();
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10}));
}

// ---- collisions (non-trigger pairs) ----

TEST_F(TriggerContacts, CollisionEnterCarriesContactsAndRelativeVelocity) {
    BoxCollider* ground = Box("Ground", {0, -0.5f, 0}, false);
    ground->SetSize({10, 1, 10});
    Recorder* groundLog = Record(ground->gameObject());
    // The ground is 1 high and centred at y = -0.5, so its top is at 0. A ball of radius 0.5 at y
    // = 0.45 reaches down to -0.05, which is the separation expected below.
    SphereCollider* ball = Mover("Ball", {0, 0.45f, 0});
    ball->GetComponent<Rigidbody>()->SetVelocity({0, -3, 0});
    Step();
    EXPECT_EQ(Take(), "Ground:CollisionEnter:Ball Ball:CollisionEnter:Ground");
    // This refers to the recorder's stored collision, which a later call replaces, so these checks
    // have to come before the next step.
    const Collision& seenByBall = ball->GetComponent<Recorder>()->lastCollision;
    ASSERT_EQ(seenByBall.contactCount(), 1);
    EXPECT_EQ(seenByBall.GetContact(0).normal, Vector3::up);  // from the ground towards the ball
    EXPECT_NEAR(seenByBall.GetContact(0).separation, -0.05f, 1e-5f);
    EXPECT_EQ(seenByBall.GetContact(0).thisCollider(), ball);
    // The velocity is that of the other side minus the receiver's own: 0 - (-3) = 3 for the ball
    // and -3 - 0 = -3 for the ground.
    EXPECT_EQ(seenByBall.relativeVelocity(), Vector3(0, 3, 0));
    // rigidbody() is the body of the other side. The ground has none, so the ball sees null, while
    // the ground sees the ball's body.
    EXPECT_EQ(seenByBall.rigidbody(), nullptr);
    const Collision& seenByGround = groundLog->lastCollision;
    EXPECT_EQ(seenByGround.GetContact(0).normal, Vector3::down);
    EXPECT_EQ(seenByGround.relativeVelocity(), Vector3(0, -3, 0));
    EXPECT_EQ(seenByGround.rigidbody(), ball->GetComponent<Rigidbody>());
    Step();
    EXPECT_EQ(Take(), "Ground:CollisionStay:Ball Ball:CollisionStay:Ground");
    ball->transform()->SetPosition({0, 3, 0});
    Step();
    EXPECT_EQ(Take(), "Ground:CollisionExit:Ball Ball:CollisionExit:Ground");
    // An exit carries no contact points, because the two no longer touch.
    EXPECT_EQ(groundLog->lastCollision.contactCount(), 0);
}

}  // namespace
}  // namespace engine::testing
