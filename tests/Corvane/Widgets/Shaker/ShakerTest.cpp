/*
 * Runs shakes frame by frame on a seeded random generator and checks that the shaken thing really
 * moves and then returns to its exact rest state. A plain object is shaken through its local
 * position, a camera through two elements of its projection matrix unless that is switched off.
 * Additive shakes run side by side, while a non-additive one ends those before it. The camera test
 * replays the same random draws to predict the matrix, so it depends on the order in which the
 * shaker draws.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "Corvane/Widgets/Shaker/Shaker.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using Corvane::Shaker;

struct ShakerTest : ::testing::Test {
    engine::World world;
    // Members are initialised in declaration order, so the world already exists when this object
    // is created.
    engine::GameObject* object = engine::GameObject::Create("Shaken");
    Shaker* shaker = nullptr;
    // No component is zero, so a reset to the origin cannot pass for a return to rest.
    const engine::Vector3 rest{1.25f, -3.5f, 7.0f};

    ShakerTest() {
        engine::Random::InitState(7);
        // The position is set before the component is added, so the shaker meets the object
        // already at rest.
        object->transform()->SetLocalPosition(rest);
        shaker = object->AddComponent<Shaker>();
    }
    engine::Vector3 Position() const { return object->transform()->localPosition(); }
    // Compares the components directly, so even a rounding residue from adding and removing
    // offsets counts as a failure.
    static bool Exactly(engine::Vector3 a, engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

TEST_F(ShakerTest, APlainObjectMovesWhileShakingAndEndsExactlyAtRest) {
    shaker->Shake(0.5f, 50.0f);
    bool moved = false;
    // 20 frames of 0.02 s reach 0.4 s of the 0.5 s shake; the 20 frames after the loop carry it
    // past its end.
    for (int i = 0; i < 20; ++i) {
        world.RunFrames(1, 0.02f);
        moved = moved || !Exactly(Position(), rest);
        EXPECT_EQ(Position().z, rest.z);
        EXPECT_LE(std::abs(Position().x - rest.x), 25.0f);  // one shake: at most half the strength
    }
    EXPECT_TRUE(moved);
    world.RunFrames(20, 0.02f);
    EXPECT_EQ(shaker->ShakesInProgress(), 0);
    EXPECT_TRUE(Exactly(Position(), rest));
}

TEST_F(ShakerTest, AdditiveShakesAddUpAndRestOnlyAfterTheLastEnds) {
    Corvane::ShakeParameters longShake;
    longShake.Duration = 1.0f;
    longShake.AdditiveShake = true;
    shaker->Shake(longShake);
    shaker->Shake(0.2f, 50.0f, nullptr, true);
    EXPECT_EQ(shaker->ShakesInProgress(), 2);
    // At 0.3 s the shake of 0.2 s is over and the one of 1 s still runs. Its end must not put the
    // object back while the other is moving it.
    world.RunFrames(15, 0.02f);
    EXPECT_EQ(shaker->ShakesInProgress(), 1);
    EXPECT_FALSE(Exactly(Position(), rest));
    world.RunFrames(40, 0.02f);
    EXPECT_EQ(shaker->ShakesInProgress(), 0);
    EXPECT_TRUE(Exactly(Position(), rest));
}

TEST_F(ShakerTest, ANonAdditiveShakeStopsTheRunningOnesAndStartsFromRest) {
    shaker->Shake(1.0f, 50.0f);
    shaker->Shake(1.0f, 50.0f, nullptr, true);
    world.RunFrames(10, 0.02f);
    shaker->Shake(0.1f, 50.0f);  // not additive: both stop
    EXPECT_EQ(shaker->ShakesInProgress(), 1);
    // Checked before any frame runs: the return to rest happens inside the Shake call itself.
    EXPECT_TRUE(Exactly(Position(), rest));
    world.RunFrames(20, 0.02f);
    EXPECT_EQ(shaker->ShakesInProgress(), 0);
    EXPECT_TRUE(Exactly(Position(), rest));
}

TEST_F(ShakerTest, TheDefaultCurveFadesTheJitterToNothing) {
    shaker->Shake(1.0f, 50.0f);
    world.RunFrames(48, 0.02f);  // curve(0.94..0.96): a few hundredths of the strength
    world.RunFrames(1, 0.02f);
    // The bound is 2.5 units on the length of the whole offset, taken at 0.98 s of a 1 s shake.
    EXPECT_LE((Position() - rest).magnitude(), 50.0f * 0.05f);
}

TEST_F(ShakerTest, DisablingMidShakePutsTheObjectBack) {
    shaker->Shake(1.0f, 50.0f);
    world.RunFrames(10, 0.02f);
    shaker->SetEnabled(false);
    // No frame runs in between, so disabling itself has to restore the position.
    EXPECT_TRUE(Exactly(Position(), rest));
}

TEST(CameraShaker, SkewsTheProjectionByTheFormulaAndRestoresIt) {
    engine::World world;
    engine::Random::InitState(3);
    engine::GameObject* object = engine::GameObject::Create("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60.0f);
    camera->SetNearClipPlane(0.5f);
    camera->SetAspect(0.5f);
    // Taken before the shaker is added, as the reference for both the skew and the restoration.
    const engine::Matrix4x4 own = camera->projectionMatrix();
    const engine::Vector3 position = object->transform()->localPosition();
    auto* shaker = object->AddComponent<Shaker>();

    // A flat curve, so the first frame's jitter is the shake's first segment (drawn in the call)
    // plus the frame's own step, each (r - 0.5) x strength; replayed from the same draws.
    engine::RandomGenerator replay;
    // The state is copied before Shake makes its first draw; copied later, the replay would be out
    // of step with the shaker.
    replay.SetState(engine::Random::state());
    const engine::AnimationCurve flat = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    shaker->Shake(0.5f, 40.0f, &flat);
    world.RunFrames(1, 0.02f);
    float jx = 0.0f, jy = 0.0f;
    for (int step = 0; step < 2; ++step) {
        // Draws alternate x, y, x, y. The flat curve has the value 1, so nothing scales the two
        // steps that are summed here.
        jx += (replay.value() - 0.5f) * 40.0f;
        jy += (replay.value() - 0.5f) * 40.0f;
    }
    const engine::Matrix4x4 skewed = camera->projectionMatrix();
    // Height of the near plane: 2 x 0.5 x tan(30 degrees), about 0.577. The width is that times
    // the aspect of 0.5. Moving the view window sideways by ox puts 2 x ox / width into element
    // (0, 2), and likewise for y.
    const float h = 2.0f * 0.5f * std::tan(30.0f * 3.14159265358979f / 180.0f);
    const float ox = jx * Shaker::CAMERA_TRANSLATION_DAMPING_FACTOR;
    const float oy = jy * Shaker::CAMERA_TRANSLATION_DAMPING_FACTOR;
    EXPECT_NEAR(skewed(0, 2), 2.0f * ox / (h * 0.5f), 1e-6f);
    EXPECT_NEAR(skewed(1, 2), 2.0f * oy / h, 1e-6f);
    // Every element except (0, 2) and (1, 2) has to stay exactly as it was.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (c != 2 || r > 1) {
                EXPECT_EQ(skewed(r, c), own(r, c)) << r << "," << c;
            }
    EXPECT_EQ(object->transform()->localPosition(), position);

    // Replaced, not accumulated: the next frame's elements come from its own jitter alone.
    replay.SetState(engine::Random::state());
    world.RunFrames(1, 0.02f);
    const float nx = (replay.value() - 0.5f) * 40.0f * Shaker::CAMERA_TRANSLATION_DAMPING_FACTOR;
    EXPECT_NEAR(camera->projectionMatrix()(0, 2), 2.0f * nx / (h * 0.5f), 1e-6f);

    // With the two frames before, 0.64 s have passed, beyond the 0.5 s shake, and all 16 elements
    // must match without tolerance.
    world.RunFrames(30, 0.02f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(camera->projectionMatrix().m[i], own.m[i]);
}

TEST(CameraShaker, WithoutTheProjectionACameraMovesAndComesBackExactly) {
    engine::World world;
    engine::Random::InitState(5);
    engine::GameObject* object = engine::GameObject::Create("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    const engine::Matrix4x4 own = camera->projectionMatrix();
    // These decimals have no exact binary form, so a return by subtracting offsets would probably
    // show as a rounding difference.
    const engine::Vector3 rest{0.3f, 12.7f, -8.1f};
    object->transform()->SetLocalPosition(rest);
    auto* shaker = object->AddComponent<Shaker>();
    // Set before Shake, so the shake runs on the transform from its first frame.
    shaker->m_UseProjectionMatrix = false;
    shaker->Shake(0.3f, 50.0f);
    world.RunFrames(3, 0.02f);
    EXPECT_NE(object->transform()->localPosition(), rest);
    EXPECT_EQ(camera->projectionMatrix()(0, 2), own(0, 2));
    world.RunFrames(20, 0.02f);
    EXPECT_EQ(object->transform()->localPosition(), rest);
}

}  // namespace
