/*
 * Runs whole world frames to check that a wind zone pushes a body inside its trigger with a force
 * of the set strength along the set angle. Gravity is zero, so the wind is the only force expected
 * on the body, and a collider without a body must stay where it is.
 */
#include <gtest/gtest.h>

#include "Corvane/Widgets/Physics/WindZone2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::Vector2;

TEST(WindZone2DTest, PushesBodiesInsideEachStepAlongItsAngle) {
    struct Case {
        float angle, strength;
        Vector2 force;
    };
    // Angles are in degrees, counterclockwise from the x axis. At 225 with strength 2 both parts
    // are 2 * cos 225 = 2 * sin 225 = -1.414.
    const Case cases[] = {
        {90.0f, 5.0f, {0.0f, 5.0f}}, {0.0f, 2.0f, {2.0f, 0.0f}}, {225.0f, 2.0f, {-1.4142135f, -1.4142135f}}};
    for (const Case& c : cases) {
        engine::World world;
        engine::Physics2D::SetGravity(Vector2::zero);
        GameObject* zone = GameObject::Create("Zone");
        auto* area = zone->AddComponent<engine::BoxCollider2D>();
        area->SetIsTrigger(true);
        area->SetSize({10, 10});
        auto* wind = zone->AddComponent<Corvane::WindZone2D>();
        wind->m_Angle = c.angle;
        wind->m_Strength = c.strength;

        GameObject* leaf = GameObject::Create("Leaf");
        leaf->AddComponent<engine::BoxCollider2D>();
        auto* body = leaf->AddComponent<engine::Rigidbody2D>();
        GameObject* stone = GameObject::Create("Stone");  // a collider without a body
        stone->transform()->SetPosition({1, 1, 0});
        stone->AddComponent<engine::BoxCollider2D>();

        // A frame of 0.04 s: two physics steps, the enter and then one stay.
        world.RunFrames(1, 0.04f);
        // Two steps have run, yet the total equals a single push, not two.
        EXPECT_NEAR(body->totalForce().x, c.force.x, 1e-5f) << c.angle;
        EXPECT_NEAR(body->totalForce().y, c.force.y, 1e-5f) << c.angle;
        // One more step turns the force into velocity (mass 1, 0.02 s), and pushes again.
        world.RunFrames(1, 0.02f);
        // For angle 90 and strength 5 this is 5 * 0.02 = 0.1, the effect of one push only.
        EXPECT_NEAR(body->velocity().y, c.force.y * 0.02f, 1e-5f);
        EXPECT_EQ(stone->transform()->position(), engine::Vector3(1, 1, 0));
    }
}

}  // namespace
