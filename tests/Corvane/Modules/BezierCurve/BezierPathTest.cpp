/*
 * Checks a BezierPath component inside a small scene: how its points map between local and world
 * space, how its line renderer keeps up with edits, how a cloned path stays separate, and how the
 * demo marks the samples. The fixture puts the path on a child object, so that a parent's
 * transform can act on it as well as its own. Where the renderer or the demo has to match the
 * curve, the expected points come from sampling the path at the same spacing.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Corvane/Modules/BezierCurve/BezierCurveDemo.h"
#include "Corvane/Modules/BezierCurve/BezierCurveTypes.h"
#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using Corvane::BezierPath;
using engine::GameObject;
using engine::LineRenderer;
using engine::Quaternion;
using engine::Vector3;
using Points = std::vector<Vector3>;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    // A NaN coordinate makes the distance NaN, and the comparison then fails instead of letting
    // the point through.
    EXPECT_LE(Vector3::Distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

// Members are initialised in the order they are declared, so the world exists before any object is
// created, and each object before whatever hangs on it. Keep that order when adding members.
struct BezierPathTest : ::testing::Test {
    engine::World world;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* holder = GameObject::Create("Path", parent->transform());
    BezierPath* path = holder->AddComponent<BezierPath>();
};

TEST_F(BezierPathTest, LocalPointsFollowTheObjectAndWorldPointsIgnoreIt) {
    // Sampled while both objects still have their initial transforms, as the reference for both
    // modes below.
    const Points local = path->CalculateEvenlySpacedPoints(0.2f);
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    holder->transform()->SetLocalScale(Vector3(2, 2, 2));
    // World space (the default): the transform has no effect.
    ExpectNear(path->GetPointPosition(3), Vector3(1, 0, 0));
    EXPECT_EQ(path->CalculateEvenlySpacedPoints(0.2f).size(), local.size());
    ExpectNear(path->CalculateEvenlySpacedPoints(0.2f).back(), local.back());

    path->SetUseWorldSpace(false);
    const engine::Transform& t = *holder->transform();
    // Point (1, 0, 0) scaled to 2 and turned to -z, then moved by the parent.
    ExpectNear(path->GetPointPosition(3), Vector3(10, 0, -2));
    const Points moved = path->CalculateEvenlySpacedPoints(0.2f);
    ASSERT_EQ(moved.size(), local.size());
    // Spacing is measured in local space and the samples are transformed afterwards. With a scale
    // of 2 they lie about 0.4 apart in the world, yet their number stays the same.
    for (std::size_t i = 0; i < moved.size(); ++i) ExpectNear(moved[i], t.TransformPoint(local[i]));
    const Points segment = path->GetPointsInSegment(0);
    ExpectNear(segment[0], Vector3(10, 0, 2));
    ExpectNear(path->CalculateEvenlySpacedPointsInSegment(0)[0], Vector3(10, 0, 2));

    // A split at a world position lands there.
    path->SplitSegment(Vector3(10, 4, 0), 0);
    // World input goes back through the inverse transform before it is stored: (10, 4, 0) less the
    // parent's position is (0, 4, 0), and halving for the scale gives (0, 2, 0).
    ExpectNear(path->GetPointPosition(3), Vector3(10, 4, 0));
    ExpectNear(path->Curve()[3], Vector3(0, 2, 0));
    // Relative to the parent this is (0, 0, 4). Undoing the turn gives (-4, 0, 0), and undoing the
    // scale (-2, 0, 0).
    path->MovePoint(0, Vector3(10, 0, 4));
    ExpectNear(path->Curve()[0], Vector3(-2, 0, 0));
}

TEST_F(BezierPathTest, TheRendererDrawsTheSamplesAndEndsOnTheClosingPoint) {
    const engine::Handle<LineRenderer> stray = holder->AddComponent<LineRenderer>();
    // Has to equal the spacing sampled below, or the position counts could not be compared.
    path->Renderer().SetRendererPointDistance(0.5f);
    path->SetIsClosed(true);
    path->Renderer().SetShowRenderer(true);
    // Every earlier line renderer went; one new one draws the path.
    EXPECT_FALSE(stray);
    const std::vector<LineRenderer*> lines = holder->GetComponents<LineRenderer>();
    ASSERT_EQ(lines.size(), 1u);
    LineRenderer* line = lines[0];
    EXPECT_EQ(path->Renderer().lineRenderer(), line);
    EXPECT_EQ(path->Renderer().GetPath(), path);
    EXPECT_FLOAT_EQ(line->widthMultiplier(), 0.2f);
    const Points samples = path->CalculateEvenlySpacedPoints(0.5f, 10);
    ASSERT_EQ(line->positionCount(), static_cast<int>(samples.size()) + 1);
    EXPECT_TRUE(line->loop());
    ExpectNear(line->GetPosition(line->positionCount() - 1), path->GetPointPosition(0));

    // An edit made through the path redraws; an open path ends on its last point.
    path->SetIsClosed(false);
    // The renderer is not switched on again here, so the change of the loop flag must come from
    // SetIsClosed itself.
    EXPECT_FALSE(line->loop());
    ExpectNear(line->GetPosition(line->positionCount() - 1), Vector3(1, 0, 0));
    path->MovePoint(3, Vector3(4, 0, 0));
    ExpectNear(line->GetPosition(line->positionCount() - 1), Vector3(4, 0, 0));

    path->Renderer().SetShowRenderer(false);
    EXPECT_TRUE(holder->GetComponents<LineRenderer>().empty());
    EXPECT_EQ(path->Renderer().lineRenderer(), nullptr);
}

TEST_F(BezierPathTest, ACopyDrawsItsOwnCurveOnItsOwnLine) {
    Corvane::RegisterBezierCurveTypes();
    path->Renderer().SetShowRenderer(true);
    // The source is already showing its line, so the copy must arrive with a working line of its
    // own without SetShowRenderer being called on it.
    GameObject* copy = engine::Instantiate(holder);
    auto* copied = copy->GetComponent<BezierPath>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Renderer().GetPath(), copied);
    ASSERT_NE(copied->Renderer().lineRenderer(), nullptr);
    EXPECT_EQ(copied->Renderer().lineRenderer()->gameObject(), copy);
    copied->MovePoint(3, Vector3(0, 0, 9));
    EXPECT_EQ(path->Curve()[3], Vector3(1, 0, 0));
    const engine::LineRenderer* line = copied->Renderer().lineRenderer();
    ExpectNear(line->GetPosition(line->positionCount() - 1), Vector3(0, 0, 9));
}

TEST_F(BezierPathTest, TheDemoMarksEverySampleWithASphere) {
    GameObject* demoObject = GameObject::Create("Demo");
    auto* demoPath = demoObject->AddComponent<BezierPath>();
    auto* demo = demoObject->AddComponent<Corvane::BezierCurveDemo>();
    // Set before the first frame runs, because the spheres are expected after that one frame. The
    // demo is handed no path; it shares the object with the one it samples.
    demo->m_Spacing = 0.5f;
    world.RunFrames(1, 0.02f);
    const Points samples = demoPath->CalculateEvenlySpacedPoints(0.5f, 10);
    ASSERT_EQ(demo->Spheres().size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const engine::Transform* t = demo->Spheres()[i]->transform();
        ExpectNear(t->position(), samples[i]);
        ExpectNear(t->localScale(), Vector3(0.25f, 0.25f, 0.25f));
    }
}

}  // namespace
