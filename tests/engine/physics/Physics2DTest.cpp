/*
 * Drives 2D bodies, trigger and collision callbacks, edge colliders and the flat shape tests with
 * small scenes. Contact tests call Step and then DispatchContacts: Step moves bodies and finds
 * contacts, and dispatch calls the components. A force added during dispatch therefore acts in the
 * following Step.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/geometry2d/Shapes2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// What a wind zone does: push every 2D body staying in its trigger, every physics step.
class Wind : public Component {
public:
    // In degrees, counter-clockwise from +x, so the default 90 pushes straight up.
    float angle = 90.0f;
    float strength = 5.0f;
    int stays = 0;
    // Counts each call, but pushes only if the other collider has a body, because
    // attachedRigidbody can be null.
    void OnTriggerStay2D(Collider2D& other) override {
        ++stays;
        if (Rigidbody2D* body = other.attachedRigidbody()) {
            const float a = angle * Mathf::Deg2Rad;
            body->AddForce(Vector2(Mathf::Cos(a), Mathf::Sin(a)) * strength);
        }
    }
};

class Physics2DTest : public ::testing::Test {
protected:
    // Gravity is set through a static function, so a value from an earlier test could carry over.
    // GoogleTest builds a new fixture for each test, which makes zero the starting point each
    // time.
    Physics2DTest() { Physics2D::SetGravity(Vector2::zero); }
    // The object is placed before the component is added, so the collider starts out at its final
    // position.
    template <class C> C* Make(const char* name, Vector2 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(at.x, at.y, 0));
        return go->AddComponent<C>();
    }
    World world;
};

TEST_F(Physics2DTest, WindZonePushesBodiesInsideEachStepAndNotThoseWithoutABody) {
    auto* zone = Make<BoxCollider2D>("Zone", {0, 0});
    zone->SetIsTrigger(true);
    zone->SetSize({10, 10});
    Wind* wind = zone->gameObject()->AddComponent<Wind>();
    auto* leaf = Make<BoxCollider2D>("Leaf", {1, 1});
    Rigidbody2D* body = leaf->gameObject()->AddComponent<Rigidbody2D>();
    Make<BoxCollider2D>("Stone", {-1, -1});  // no body: never pushed, never touches the zone
    PhysicsWorld2D& p = PhysicsWorld2D::Of(world);
    p.Step();
    p.DispatchContacts();  // enter
    // The first dispatch reports only the enter; stay begins with the second step.
    EXPECT_EQ(wind->stays, 0);
    p.Step();
    p.DispatchContacts();  // stay: force 5 straight up, applied at the next step
    EXPECT_EQ(wind->stays, 1);
    EXPECT_NEAR(body->totalForce().x, 0.0f, 1e-5f);
    EXPECT_NEAR(body->totalForce().y, 5.0f, 1e-5f);
    // No dispatch follows this step, so the wind cannot add a new force before totalForce is
    // checked for zero.
    p.Step();
    // Force 5 over one step gives a velocity of 5 * dt, so the body's default mass acts as 1.
    EXPECT_NEAR(body->velocity().y, 5.0f * Time::fixedDeltaTime(), 1e-6f);
    EXPECT_GT(body->position().y, 1.0f);
    EXPECT_EQ(body->totalForce(), Vector2::zero);
}

TEST_F(Physics2DTest, FramesIntegrateGravityAndImpulses) {
    Physics2D::SetGravity({0, -10});
    auto* box = Make<BoxCollider2D>("Box", {0, 0});
    Rigidbody2D* body = box->gameObject()->AddComponent<Rigidbody2D>();
    body->AddForce({2, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, without waiting for a step.
    EXPECT_EQ(body->velocity(), Vector2(2, 0));
    world.RunFrames(1, 0.02f);
    // One step of 0.02 s under gravity -10 gives -0.2, and a speed of 2 moves the body 2 * 0.02 =
    // 0.04 along x.
    EXPECT_NEAR(body->velocity().y, -0.2f, 1e-5f);
    EXPECT_NEAR(body->position().x, 0.04f, 1e-5f);
    body->SetBodyType(RigidbodyType2D::Static);
    const Vector2 at = body->position();
    // The body was moving when it became static, so these frames would shift it if its velocity or
    // gravity still counted.
    world.RunFrames(3, 0.02f);
    EXPECT_EQ(body->position(), at);
}

TEST_F(Physics2DTest, DrawnLineEdgeColliderTouchesABodyCrossingIt) {
    auto* line = Make<EdgeCollider2D>("Line", {0, 0});
    ASSERT_TRUE(line->SetPoints({{-2, 0}, {0, 1}, {2, 0}}));
    auto* ball = Make<BoxCollider2D>("Ball", {0, 3});
    ball->SetSize({0.5f, 0.5f});
    ball->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    // The line peaks at (0, 1), so this point lies on it, while the next one is below the peak and
    // touches neither segment.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), line);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), nullptr) << "an edge has no inside";
    struct Hits : Component {
        int enters = 0;
        Vector2 normal;
        void OnCollisionEnter2D(Collision2D& c) override {
            ++enters;
            if (c.contactCount() > 0) normal = c.GetContact(0).normal;
        }
    };
    Hits* hits = ball->gameObject()->AddComponent<Hits>();
    PhysicsWorld2D& p = PhysicsWorld2D::Of(world);
    // A first step with the ball far above sets the starting state of no contact.
    p.Step();
    p.DispatchContacts();
    EXPECT_EQ(hits->enters, 0);
    // The ball's half height is 0.25, so its bottom is now at 0.95, just below the peak at y = 1.
    ball->transform()->SetPosition({0, 1.2f, 0});
    p.Step();
    p.DispatchContacts();
    EXPECT_EQ(hits->enters, 1);
    EXPECT_GT(hits->normal.y, 0.5f);  // from the line up towards the ball
}

TEST_F(Physics2DTest, EdgePointsAreChecked) {
    auto* line = Make<EdgeCollider2D>("Line", {0, 0});
    // Must exist before the calls below, so that it catches their errors: one for too few points
    // and one for a NaN coordinate.
    Log::Capture capture;
    EXPECT_FALSE(line->SetPoints({{0, 0}}));
    EXPECT_FALSE(line->SetPoints({{0, 0}, {std::nanf(""), 1}}));
    EXPECT_EQ(line->pointCount(), 2);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST(Shapes2D, RotatedBoxesAndSegments) {
    using namespace geometry2d;
    const Matrix4x4 turned = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 45), Vector3::one);
    const Shape2D diamond = MakeBox2(turned, {}, {1, 1});
    // Its left side is at 1.1 - 0.5 = 0.6, inside the diamond's reach. Moved to 1.3 below, that
    // side is at 0.8 and misses.
    const Shape2D square = MakeBox2(Matrix4x4::Translate({1.1f, 0, 0}), {}, {1, 1});
    EXPECT_TRUE(Overlap(diamond, square));  // the diamond reaches x = 0.707
    const Shape2D farSquare = MakeBox2(Matrix4x4::Translate({1.3f, 0, 0}), {}, {1, 1});
    EXPECT_FALSE(Overlap(diamond, farSquare));
    const Shape2D zero = MakeBox2(Matrix4x4::Scale({0, 0, 1}), {}, {1, 1});
    EXPECT_FALSE(Overlap(zero, diamond));
    // The diamond's tip is at 0.707, which leaves a gap of about 0.093 to the line at 0.8. Radius
    // 0 misses it, while 0.1 bridges it.
    const Shape2D seg = MakeEdges(Matrix4x4::identity, {}, {{-1, 0.8f}, {1, 0.8f}}, 0.0f);
    EXPECT_FALSE(Overlap(seg, diamond));
    const Shape2D thick = MakeEdges(Matrix4x4::identity, {}, {{-1, 0.8f}, {1, 0.8f}}, 0.1f);
    EXPECT_TRUE(Overlap(thick, diamond));
    // Crossing segments have distance 0. In the next case the nearest points are the ends (2, 0)
    // and (3, 1), which are sqrt(2) apart.
    EXPECT_FLOAT_EQ(SegmentDistance({0, 0}, {2, 0}, {1, -1}, {1, 1}), 0.0f);
    EXPECT_FLOAT_EQ(SegmentDistance({0, 0}, {2, 0}, {3, 1}, {3, 2}), std::sqrt(2.0f));
}

}  // namespace
}  // namespace engine
