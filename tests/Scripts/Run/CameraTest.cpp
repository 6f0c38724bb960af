// The run camera: exact height and distance, a partial, smoothed and bounded sideways follow,
// and rig changes that keep the body's world pose and report their end.
#include <gtest/gtest.h>

#include "Scripts/Run/Camera/CameraManager.h"
#include "Scripts/Run/Camera/SmoothFollow.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using namespace Run;
using engine::GameObject;
using engine::Vector3;

// Holds a camera rig with two mounts, a default and a bridge one, and a body that starts under the
// default mount. The tests move the runner or change the mount, then let frames pass and read the
// resulting transforms.
class Cameras : public ::testing::Test {
protected:
    Cameras() {
        runner = GameObject::Create("Runner")->transform();
        GameObject* rigRoot = GameObject::Create("CameraRig");
        // The rig stays inactive until the target, offset and containers are set, so the manager
        // wakes with everything wired.
        rigRoot->SetActive(false);
        camera = rigRoot->AddComponent<CameraManager>();
        camera->m_Target = runner;
        camera->m_Offset = Vector3(0, 6, -8);
        defaultRig = GameObject::Create("Default", rigRoot->transform())->transform();
        bridgeRig = GameObject::Create("Bridge", rigRoot->transform())->transform();
        // The two mounts stand apart, so a reparented body that simply kept its local position
        // would visibly jump by (0, 3, 2).
        bridgeRig->SetLocalPosition(Vector3(0, 3, 2));
        body = GameObject::Create("Body", defaultRig)->transform();
        camera->m_MainCamera = body;
        camera->m_DefaultContainer = defaultRig;
        camera->m_BridgeContainer = bridgeRig;
        rigRoot->SetActive(true);
    }

    // Advances the clock before each manual update, because the follow is stepped by hand here. At
    // 0.02 s a frame, 200 frames are 4 seconds.
    void Follow(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.RunFrames(1, 0.02f);
            camera->ManualUpdate();
        }
    }

    // As a member it is constructed before the constructor body runs, so the world exists when the
    // first object is created. The fixture never deletes the objects behind the raw pointers
    // below.
    engine::World world;
    engine::Transform* runner = nullptr;
    CameraManager* camera = nullptr;
    engine::Transform* defaultRig = nullptr;
    engine::Transform* bridgeRig = nullptr;
    engine::Transform* body = nullptr;
};

TEST_F(Cameras, HeightAndDistanceAreExactSidewaysAQuarterWithinBounds) {
    struct Row {
        float runnerX;
        float cameraX;
    };
    // The expected x is a quarter of the runner's: 8 gives 2, -4 gives -1 and 2 gives 0.5. For -20
    // the quarter would be -5, which the bound holds at -2. Each row starts where the camera
    // settled in the row before.
    for (const Row row : {Row{8, 2}, Row{-4, -1}, Row{2, 0.5f}, Row{-20, -2}}) {
        runner->SetPosition(Vector3(row.runnerX, 1, 30));
        Follow(1);
        // One frame is enough for 1 + 6 = 7 in height and 30 - 8 = 22 in depth, so neither axis is
        // smoothed.
        EXPECT_FLOAT_EQ(camera->transform()->position().y, 7.0f);
        EXPECT_FLOAT_EQ(camera->transform()->position().z, 22.0f);
        Follow(200);
        EXPECT_NEAR(camera->transform()->position().x, row.cameraX, 1e-3f) << row.runnerX;
    }
}

TEST_F(Cameras, TheSidewaysFollowIsSmoothAndNeverOvershoots) {
    runner->SetPosition(Vector3(8, 0, 0));
    Follow(1);
    const float first = camera->transform()->position().x;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 2.0f);
    float last = first;
    for (int i = 0; i < 100; ++i) {
        Follow(1);
        const float x = camera->transform()->position().x;
        // Equality is allowed because the camera may stop changing once it has settled at 8 / 4 =
        // 2.
        EXPECT_GE(x, last);
        EXPECT_LE(x, 2.0f);
        last = x;
    }
    camera->m_FollowXPos = false;  // the offset's x only
    Follow(200);
    EXPECT_NEAR(camera->transform()->position().x, 0.0f, 1e-3f);
}

TEST_F(Cameras, ARigChangeKeepsTheWorldPoseAndAnInstantOneStillReportsItsEnd) {
    std::vector<TargetType> finished;
    // Declared after the vector, so it is destroyed before the list its callback writes to.
    engine::Subscription s = camera->OnMoveFinished.Subscribe([&](TargetType t) { finished.push_back(t); });
    const Vector3 before = body->position();
    camera->m_BridgeTargetDuration = 0.5f;
    camera->ChangeTarget(TargetType::Bridge, false);
    // The parent changes at once while the world position holds; the remaining local offset is
    // then worked off over the duration.
    EXPECT_EQ(body->parent(), bridgeRig);
    EXPECT_EQ(body->position(), before);
    // 0.2 s of the 0.5 s move, too early for a report; the next 30 frames bring it to 0.8 s.
    world.RunFrames(10, 0.02f);
    EXPECT_TRUE(finished.empty());
    world.RunFrames(30, 0.02f);
    EXPECT_EQ(finished, std::vector<TargetType>{TargetType::Bridge});
    EXPECT_EQ(body->localPosition(), Vector3::zero);

    camera->ChangeTarget(TargetType::Default, true);
    // Comparing the whole list proves one report per change, in order, for the instant change too.
    world.RunFrames(2, 0.02f);
    EXPECT_EQ(finished, (std::vector<TargetType>{TargetType::Bridge, TargetType::Default}));
    EXPECT_EQ(body->parent(), defaultRig);
    EXPECT_EQ(body->localPosition(), Vector3::zero);
}

TEST(SmoothFollowTest, MovesAtBoundedSpeedOnTheChosenAxis) {
    engine::World world;
    engine::Transform* target = GameObject::Create("Target")->transform();
    target->SetPosition(Vector3(10, 10, 10));
    auto* follower = GameObject::Create("Follower")->AddComponent<SmoothFollow>();
    follower->SetTarget(target);
    // Acts as a speed: 50 frames of 0.02 s cover 1 of the 10 units, and y stays 0 although the
    // target is at 10.
    follower->m_SmoothPosition = 1.0f;
    follower->m_OnlyX = true;
    world.RunFrames(50, 0.02f);  // one unit per second
    EXPECT_NEAR(follower->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(follower->transform()->position().y, 0.0f);
    follower->ResetPosition();
    EXPECT_EQ(follower->transform()->position(), Vector3::zero);
}

}  // namespace
