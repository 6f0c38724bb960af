/*
 * Moves a target, runs frames of a chosen length and checks where the follower ends up. Position
 * moves at a constant speed scaled by the frame time, while rotation closes a share of the
 * remaining turn in each frame. The target and speeds are set before frames run, as the follower
 * moves only while the world advances.
 */
#include <gtest/gtest.h>

#include "Corvane/Widgets/Camera/SmoothFollow.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using Corvane::Widgets::SmoothFollow;
using engine::Quaternion;
using engine::Vector3;

struct SmoothFollowTest : ::testing::Test {
    // Declared before the objects, which are created by the initialisers below.
    engine::World world;
    engine::GameObject* target = engine::GameObject::Create("Target");
    SmoothFollow* follow = engine::GameObject::Create("Follower")->AddComponent<SmoothFollow>();

    Vector3 Position() const { return follow->transform()->position(); }
};

TEST_F(SmoothFollowTest, MovesAtMostItsSpeedPerSecondAndStopsOnTheTarget) {
    target->transform()->SetPosition({10, 0, 0});
    follow->SetTarget(target->transform());
    follow->SetSmoothPosition(2.0f);
    // 2 units a second for 0.1 s is 0.2. Nine more frames must give 2.0 in all, which rules out
    // easing that slows down on the way.
    world.RunFrames(1, 0.1f);
    EXPECT_NEAR(Position().x, 0.2f, 1e-5f);
    world.RunFrames(9, 0.1f);
    EXPECT_NEAR(Position().x, 2.0f, 1e-4f);

    // Close to the target it lands exactly on target + offset, never past it.
    follow->m_Offset = Vector3(0, 0.5f, 0);
    target->transform()->SetPosition({2.1f, 0.5f, 0});
    // From (2, 0, 0) to (2.1, 1, 0) is about 1.005 units. Six steps of 0.2 could cover 1.2, so the
    // last one has to be cut short.
    world.RunFrames(6, 0.1f);
    EXPECT_EQ(Position(), Vector3(2.1f, 1.0f, 0));
}

TEST_F(SmoothFollowTest, SingleAxisModesLeaveTheOtherAxesAndTheRotation) {
    struct Case {
        bool onlyX, onlyY;
        Vector3 expected;
    };
    // OnlyX wins over OnlyY.
    const Case cases[] = {{true, false, {1, 0, 0}}, {false, true, {0, 1, 0}}, {true, true, {1, 0, 0}}};
    // The target is turned as well, so a single-axis mode that copied rotation would fail below.
    target->transform()->SetPositionAndRotation({4, 4, 4}, Quaternion::Euler(0, 90, 0));
    follow->SetTarget(target->transform());
    follow->SetSmoothPosition(10.0f);
    for (const Case& c : cases) {
        // Puts the follower back at the start, so each case measures one step of 10 * 0.1 = 1
        // unit.
        follow->ResetPosition();
        follow->m_OnlyX = c.onlyX;
        follow->m_OnlyY = c.onlyY;
        world.RunFrames(1, 0.1f);
        EXPECT_EQ(Position(), c.expected);
        EXPECT_EQ(follow->transform()->rotation(), Quaternion::identity);
    }
}

TEST_F(SmoothFollowTest, FullFollowBlendsTheRotationEachFrameAndResetGoesHome) {
    target->transform()->SetPositionAndRotation({0, 0, 0}, Quaternion::Euler(0, 90, 0));
    follow->SetTarget(target->transform());
    follow->SetSmoothRotation(0.5f);
    world.RunFrames(1, 0.02f);
    // Half of the 90 degrees, then half of the 45 that are left, giving 67.5.
    EXPECT_NEAR(follow->transform()->eulerAngles().y, 45.0f, 1e-3f);
    world.RunFrames(1, 0.02f);
    EXPECT_NEAR(follow->transform()->eulerAngles().y, 67.5f, 1e-3f);

    follow->transform()->SetPosition({3, 3, 3});
    follow->ResetPosition();
    // Home here is the pose the follower was created with.
    EXPECT_EQ(Position(), Vector3::zero);
    EXPECT_EQ(follow->transform()->rotation(), Quaternion::identity);

    // Without a target it stays put.
    follow->SetTarget(nullptr);
    follow->transform()->SetPosition({3, 3, 3});
    world.RunFrames(1, 0.1f);
    EXPECT_EQ(Position(), Vector3(3, 3, 3));
}

}  // namespace
