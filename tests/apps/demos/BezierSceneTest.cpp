// Scene "bezier" as a user sees it: both paths drawn in their content's colours with a sphere on
// every sample, one cube going round the closed path and one running the chain again and again.
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "Corvane/Modules/BezierCurve/BezierCurveDemo.h"
#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "Corvane/Modules/BezierCurve/PathFollower.h"
#include "apps/demos/DemoSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Puts the scene on a null device with a 720 x 1280 screen and runs one frame, so the test reads a
// scene that has already updated once. The member app is constructed before the constructor's body
// and destroyed after the destructor's, so whatever must happen while the device is set has to be
// done in those bodies.
class BezierScene : public ::testing::Test {
protected:
    BezierScene() {
        engine::RegisterRenderTypes();
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
        // The device and the screen size are set before this, so the scene's objects are built
        // with both in place.
        demos::MakeDemoSetup("bezier").buildScene(app.world());
        app.RunFrame();
    }
    ~BezierScene() override {
        // Quit must stay ahead of Graphics::Shutdown: app itself is destroyed only after this
        // body, when the device is already shut down.
        app.world().Quit();
        engine::Graphics::Shutdown();
    }
    engine::AppWorld app;
};

TEST_F(BezierScene, PathsAreDrawnAndFollowed) {
    for (const char* name : {"OpenPath", "ClosedPath", "Chain/A"}) {
        SCOPED_TRACE(name);
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr);
        const auto* path = go->GetComponent<Corvane::BezierPath>();
        ASSERT_NE(path, nullptr);
        const std::vector<engine::LineRenderer*> lines = go->GetComponents<engine::LineRenderer>();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(path->Renderer().lineRenderer(), lines[0]);
        EXPECT_NE(lines[0]->startColor(), engine::Color::white);
        // The line holds one position more than the path has samples, open or closed: 40 samples
        // would need 41 positions. The arguments must match the ones the line was drawn with, or
        // the counts differ.
        EXPECT_EQ(lines[0]->positionCount(), static_cast<int>(path->CalculateEvenlySpacedPoints(0.25f, 10).size()) + 1);
        EXPECT_EQ(lines[0]->loop(), path->Curve().IsClosed());
        // The sphere count is compared at the demo's own m_Spacing, not at the line's 0.25; a path
        // without the component skips this check.
        if (const auto* demo = go->GetComponent<Corvane::BezierCurveDemo>()) {
            EXPECT_EQ(demo->Spheres().size(), path->CalculateEvenlySpacedPoints(demo->m_Spacing, 10).size());
        }
    }
    // The closed path is kept in its object's local space, a circle of radius 3 round (0, 0, 1).
    const GameObject* lapper = GameObject::Find("Lapper");
    auto* runner = GameObject::Find("Runner")->GetComponent<Corvane::PathFollower>();
    ASSERT_TRUE(lapper && runner);
    float longest = 0.0f;
    bool restarted = false;
    for (int frame = 0; frame < 900; ++frame) {
        const float before = runner->DistanceTravelled();
        app.RunFrame();
        // Checked after each frame, so a cube that leaves the circle for a moment fails too, not
        // just one that ends up elsewhere.
        EXPECT_NEAR(Vector3::Distance(lapper->transform()->position(), Vector3(0, 0, 1)), 3.0f, 0.02f);
        longest = std::max(longest, runner->DistanceTravelled());
        // A travelled distance lower than a frame earlier can only mean a new run: 7.9 followed by
        // 0.1 sets the flag, 7.8 followed by 7.9 does not.
        restarted |= runner->DistanceTravelled() < before;
    }
    EXPECT_TRUE(restarted);
    // The 0.1 leaves room for the last step of a run, which may carry the runner a little past the
    // end.
    EXPECT_LE(longest, runner->PathLength() + 0.1f);
}

}  // namespace
