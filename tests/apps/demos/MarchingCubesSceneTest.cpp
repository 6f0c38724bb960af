// Scene "marching-cubes" as a user plays it with the mouse: a left drag on the cube digs a hole
// under the pointer (the ray's green line to the hit), a press over the sky misses (a red line, no
// change), Left Alt + drag turns the view and leaves the voxels alone, the pitch stops at 89.9
// degrees and the wheel keeps the distance within 0 and 4 x the largest world size.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "Corvane/Modules/MarchingCubes/MarchingCubesGrid.h"
#include "Tools/Demos/MarchingCubes/MarchingCubesDebugControls.h"
#include "engine/debugdraw/DebugDraw.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/apps/demos/DemoPlay.h"

namespace {

using Corvane::MarchingCubes::Demo::MarchingCubesDebugControls;
using engine::Vector3;

// The frame numbers are tied to the RunTo and ShotAt calls in the test, so moving an event means
// moving its check. LeftAlt is held from frame 40 to 54 and covers both later drags: the first,
// mostly sideways, for the yaw, the second straight down for the pitch.
constexpr const char* kScript = R"(
10 mouse down left 360 640
12 mouse move 370 650
14 mouse move 380 660
16 mouse move 390 670
18 mouse move 400 680
25 mouse up left 400 680
30 mouse down left 20 1260
31 mouse up left 20 1260
40 key down LeftAlt
41 mouse down left 300 640
42 mouse move 340 640
43 mouse move 380 630
44 mouse move 420 620
45 mouse up left 420 620
50 mouse down left 360 100
51 mouse move 360 700
52 mouse move 360 1250
53 mouse up left 360 1250
54 key up LeftAlt
60 wheel -100
62 wheel 100
)";

// Searches whatever lines DebugDraw holds at the moment, matching the colour exactly. A caller
// that asks about one particular press has to clear the older lines first.
bool HasLine(const engine::Color& color) {
    const auto& lines = engine::DebugDraw::Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const engine::DebugLine& l) { return l.color == color; });
}

// Pixels around (x, y) that differ clearly between two shots.
int ChangedAround(const engine::PixelBuffer& a, const engine::PixelBuffer& b, int x, int y) {
    // The window is 61 x 61, or 3721 pixels, and is not clipped, so (x, y) has to lie at least 30
    // pixels inside both shots.
    int changed = 0;
    for (int j = y - 30; j <= y + 30; ++j)
        for (int i = x - 30; i <= x + 30; ++i) {
            const engine::Color p = a.Get(i, j), q = b.Get(i, j);
            // The sum is compared before it is added, so each pixel adds 0 or 1. Differences of
            // 0.05, 0.05 and 0.06 make 0.16 and count; alpha is ignored.
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f;
        }
    return changed;
}

TEST(MarchingCubesScene, DigUnderThePointerMissTurnAndZoom) {
    // Lines left by an earlier test in the same process would otherwise satisfy the colour checks.
    engine::DebugDraw::Clear();
    demotest::DemoPlay play("marching-cubes", kScript, true);
    play.RunTo(1);
    auto* grid = engine::GameObject::Find("Voxels")->GetComponent<Corvane::MarchingCubesGrid>();
    auto* controls = engine::GameObject::Find("Voxels")->GetComponent<MarchingCubesDebugControls>();
    ASSERT_TRUE(grid && controls);
    EXPECT_FLOAT_EQ(controls->m_SphericalCoordinates.z, 2.0f) << "twice the largest world size";
    // A copy of the values, since digging changes the grid and the later comparisons need the
    // state before it.
    const std::vector<float> full(grid->VertexMap().begin(), grid->VertexMap().end());
    // Frame 9 is the last one before the script's first event.
    const engine::PixelBuffer before = play.ShotAt(9, "marching-cubes-before");

    play.RunTo(12);
    EXPECT_TRUE(HasLine(engine::Color::green));
    const engine::PixelBuffer dug = play.ShotAt(27, "marching-cubes-dug");
    const std::vector<float> afterDig(grid->VertexMap().begin(), grid->VertexMap().end());
    EXPECT_NE(afterDig, full);
    EXPECT_LT(*std::min_element(afterDig.begin(), afterDig.end()), 1.0f) << "some vertex is no longer solid";
    // Without GL both shots are empty buffers, so their pixels must not be read.
    if (play.gl()) {
        EXPECT_GT(ChangedAround(before, dug, 380, 660), 200) << "the hole shows under the pointer";
    }

    // Removes the dig's green lines, so that the check for no green after the miss speaks of the
    // second press alone.
    engine::DebugDraw::Clear();
    play.RunTo(32);
    EXPECT_TRUE(HasLine(engine::Color::red));
    EXPECT_FALSE(HasLine(engine::Color::green));
    EXPECT_EQ(std::vector<float>(grid->VertexMap().begin(), grid->VertexMap().end()), afterDig)
        << "a miss changes nothing";

    const Vector3 cameraBefore = controls->CameraTransform()->position();
    play.RunTo(46);
    EXPECT_GT(Vector3::Distance(controls->CameraTransform()->position(), cameraBefore), 0.1f) << "the view turned";
    // The pointer went from x 300 to 420, 120 pixels at 0.3 degrees each, which adds 36 to the
    // starting yaw of 30 and gives 66.
    EXPECT_FLOAT_EQ(controls->m_SphericalCoordinates.x, 30.0f + 120.0f * 0.3f);
    EXPECT_EQ(std::vector<float>(grid->VertexMap().begin(), grid->VertexMap().end()), afterDig) << "Alt never digs";
    play.RunTo(55);
    // The drag down covers 1150 pixels, 345 degrees at the same rate, so the pitch must have been
    // stopped at its limit.
    EXPECT_FLOAT_EQ(controls->m_SphericalCoordinates.y, -89.9f);
    const Vector3 centre = grid->GetCenter();
    // Turning must leave the distance from the grid's centre at the 2 it started with.
    EXPECT_NEAR(Vector3::Distance(controls->CameraTransform()->position(), centre), 2.0f, 1e-4f);

    play.RunTo(61);
    // The starting distance of 2 is twice the largest world size, which makes that size 1 and the
    // upper limit 4. Each wheel step of 100 is far larger than the range, so both ends are reached
    // in one event.
    EXPECT_FLOAT_EQ(controls->m_SphericalCoordinates.z, 4.0f);
    play.RunTo(63);
    EXPECT_FLOAT_EQ(controls->m_SphericalCoordinates.z, 0.0f);
}

TEST(MarchingCubesScene, TheOrbitTurnsByYawAboutUpAndRaisesTheCameraByPitch) {
    const auto back = [](float yaw, float pitch) {
        return MarchingCubesDebugControls::OrbitRotation(yaw, pitch) * Vector3(0, 0, -1);
    };
    const struct {
        float yaw, pitch;
        Vector3 expected;
    } cases[] = {
        {0, 0, {0, 0, -1}}, {90, 0, {-1, 0, 0}}, {0, 30, {0, 0.5f, -0.8660254f}}, {90, 30, {-0.8660254f, 0.5f, 0}}};
    for (const auto& c : cases) {
        const Vector3 v = back(c.yaw, c.pitch);
        EXPECT_NEAR(Vector3::Distance(v, c.expected), 0.0f, 1e-5f) << c.yaw << ", " << c.pitch;
    }
}

}  // namespace
