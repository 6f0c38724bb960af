#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Corvane/Modules/BezierCurve/Bezier.h"
#include "Corvane/Modules/BezierCurve/BezierCurve.h"
#include "engine/core/Log.h"

namespace {

using Corvane::BezierCurve;
using engine::LogLevel;
using engine::Vector3;
using Points = std::vector<Vector3>;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f, const std::string& what = "") {
    EXPECT_LE(Vector3::Distance(actual, expected), tolerance)
        << what << " (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

void ExpectPoints(const Points& actual, const Points& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ExpectNear(actual[i], expected[i], 1e-5f, "point " + std::to_string(i));
}

BezierCurve Curve(Points points, bool closed = false) {
    BezierCurve c;
    c.m_Points = std::move(points);
    c.m_IsClosed = closed;
    return c;
}

// An open curve through four anchors on a zigzag, controls placed by hand.
BezierCurve FourAnchors() {
    return Curve({{0, 0, 0},
                  {1, 1, 0},
                  {2, 1, 0},
                  {3, 0, 0},
                  {4, -1, 0},
                  {5, -1, 0},
                  {6, 0, 0},
                  {7, 1, 0},
                  {8, 1, 0},
                  {9, 0, 0}});
}

TEST(BezierEvaluate, ClampsTAndHitsEndsAndMiddle) {
    const Vector3 a(0, 0, 0), b(0, 2, 0), c(2, 2, 0), d(2, 0, 0);
    ExpectNear(Corvane::Bezier::EvaluateCubic(a, b, c, d, 0.5f), Vector3(1, 1.5f, 0));
    ExpectNear(Corvane::Bezier::EvaluateCubic(a, b, c, d, 1.7f), d);
    ExpectNear(Corvane::Bezier::EvaluateCubic(a, b, c, d, -3.0f), a);
    ExpectNear(Corvane::Bezier::EvaluateQuadratic(a, b, c, 0.5f), Vector3(0.5f, 1.5f, 0));
}

TEST(BezierCurveEditing, ANewCurveIsOneOpenSegmentSampledFromTheLeft) {
    BezierCurve c;
    ExpectPoints(c.Points(), {{-1, 0, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {1, 0, 0}});
    EXPECT_EQ(c.NumPoints(), 4);
    EXPECT_EQ(c.NumSegments(), 1);
    EXPECT_FALSE(c.IsClosed());
    EXPECT_FALSE(c.AutoSetControlPoints());
    ExpectNear(c.CalculateEvenlySpacedPoints(0.1f).at(0), Vector3(-1, 0, 0));
}

TEST(BezierCurveEditing, ClosingAppendsTheTwoMirroredControlsAndOpeningRemovesThem) {
    BezierCurve c;
    c.SetIsClosed(true);
    EXPECT_EQ(c.NumPoints(), 6);
    EXPECT_EQ(c.NumSegments(), 2);
    // The last control mirrored through the last anchor, then the first through the first.
    ExpectNear(c[4], Vector3(1.5f, 0.5f, 0));
    ExpectNear(c[5], Vector3(-1.5f, -0.5f, 0));
    EXPECT_EQ(c.GetPointsInSegment(1).at(3), c[0]);
    c.SetIsClosed(true);
    EXPECT_EQ(c.NumPoints(), 6);
    c.SetIsClosed(false);
    ExpectPoints(c.Points(), BezierCurve().Points());

    // With automatic controls the two anchors at the seam get bisecting controls.
    BezierCurve a = Curve({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 2, 0}, {5, 1, 0}, {6, 0, 0}});
    a.SetAutoSetControlPoints(true);
    a.SetIsClosed(true);
    ASSERT_EQ(a.NumPoints(), 9);
    // Anchor 0 now has anchors 3 and 6 for neighbours: its controls lie on one line through it,
    // each half-way to the anchor on its side; the same holds for the former last anchor.
    EXPECT_NEAR(Vector3::Angle(a[8] - a[0], a[1] - a[0]), 180.0f, 1e-2f);
    EXPECT_NEAR(Vector3::Distance(a[1], a[0]), Vector3::Distance(a[3], a[0]) * 0.5f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(a[8], a[0]), Vector3::Distance(a[6], a[0]) * 0.5f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(a[5] - a[6], a[7] - a[6]), 180.0f, 1e-2f);
}

TEST(BezierCurveEditing, MovingAnAnchorWithAutoControlsReplacesOnlyItsAndThePreviousAnchorsControls) {
    BezierCurve c = FourAnchors();
    c.SetAutoSetControlPoints(true);
    const Points before = c.Points();
    // Each control half-way to its neighbouring anchor along the bisector.
    EXPECT_NEAR(Vector3::Distance(c[4], c[3]), Vector3::Distance(c[6], c[3]) * 0.5f, 1e-5f);
    ExpectNear(c[1], (c[0] + c[2]) / 2.0f);
    ExpectNear(c[8], (c[9] + c[7]) / 2.0f);

    c.MovePoint(3, Vector3(3, 2, 0));
    ExpectNear(c[3], Vector3(3, 2, 0));
    // Anchor 3's controls: collinear through it, half the distances to anchors 0 and 6.
    EXPECT_NEAR(Vector3::Angle(c[2] - c[3], c[4] - c[3]), 180.0f, 1e-2f);
    EXPECT_NEAR(Vector3::Distance(c[2], c[3]), Vector3::Distance(c[0], c[3]) * 0.5f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(c[4], c[3]), Vector3::Distance(c[6], c[3]) * 0.5f, 1e-5f);
    // Anchor 0 is an open end: its control sits half-way to the next control.
    ExpectNear(c[1], (c[0] + c[2]) / 2.0f);
    // The following anchor (6) keeps its controls, and so the end control stays too.
    ExpectNear(c[5], before[5]);
    ExpectNear(c[7], before[7]);
    ExpectNear(c[8], before[8]);
    // A control does not move while the controls are automatic.
    const Points placed = c.Points();
    c.MovePoint(4, Vector3(50, 50, 50));
    ExpectPoints(c.Points(), placed);
}

TEST(BezierCurveEditing, MovingPointsByHandDragsAndMirrorsControls) {
    BezierCurve c = FourAnchors();
    c.MovePoint(3, Vector3(3, 1, 0));  // anchor up by one: its two controls follow
    ExpectNear(c[2], Vector3(2, 2, 0));
    ExpectNear(c[4], Vector3(4, 0, 0));
    ExpectNear(c[1], Vector3(1, 1, 0));

    // Control 4 moved: control 2 turns to the opposite side of anchor 3, keeping its distance.
    const float distance = Vector3::Distance(c[2], c[3]);
    c.MovePoint(4, Vector3(3, 3, 0));
    ExpectNear(c[4], Vector3(3, 3, 0));
    ExpectNear(c[2], Vector3(3, 1, 0) + Vector3(0, -1, 0) * distance);
    // The first control of an open path has no opposite one.
    c.MovePoint(1, Vector3(0, 5, 0));
    ExpectNear(c[1], Vector3(0, 5, 0));

    // On a closed path the last control's opposite is point 1, across anchor 0.
    BezierCurve closed;
    closed.SetIsClosed(true);
    const float d1 = Vector3::Distance(closed[1], closed[0]);
    closed.MovePoint(5, Vector3(-1, -2, 0));
    ExpectNear(closed[1], Vector3(-1, 0, 0) + Vector3(0, 1, 0) * d1);
}

TEST(BezierCurveEditing, AddingAndSplittingKeepTheLayout) {
    BezierCurve c;
    c.AddAnchorPoint(Vector3(3, 0, 0));
    EXPECT_EQ(c.NumPoints(), 7);
    ExpectNear(c[4], Vector3(1.5f, 0.5f, 0));  // last control mirrored
    ExpectNear(c[5], (Vector3(1.5f, 0.5f, 0) + Vector3(3, 0, 0)) / 2.0f);
    ExpectNear(c[6], Vector3(3, 0, 0));

    c.SplitSegment(Vector3(0, 1, 0), 0);
    EXPECT_EQ(c.NumPoints(), 10);
    ExpectNear(c[3], Vector3(0, 1, 0));
    // The new anchor's own controls are placed even without automatic controls.
    EXPECT_NEAR(Vector3::Angle(c[2] - c[3], c[4] - c[3]), 180.0f, 1e-2f);
    ExpectNear(c[6], Vector3(1, 0, 0));
    EXPECT_THROW(c.SplitSegment(Vector3::zero, 3), std::out_of_range);
    EXPECT_THROW(c.SplitSegment(Vector3::zero, -1), std::out_of_range);

    engine::Log::Capture log;
    BezierCurve closed;
    closed.SetIsClosed(true);
    closed.AddAnchorPoint(Vector3(5, 5, 5));
    EXPECT_EQ(closed.NumPoints(), 6);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[BezierCurve] "));
}

struct DeleteCase {
    const char* name;
    BezierCurve curve;
    int anchor;
    Points expected;
    friend void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }
};

TEST(BezierCurveEditing, DeletingAnAnchorRefusesTooFewSegmentsAndRemovesItsThreePoints) {
    BezierCurve closedTwo;
    closedTwo.SetIsClosed(true);
    BezierCurve closedThree = FourAnchors();
    closedThree.m_Points.resize(9);
    closedThree.m_IsClosed = true;
    const Points zig = FourAnchors().Points();
    const std::vector<DeleteCase> cases = {
        {"open, one segment: refused", BezierCurve(), 0, BezierCurve().Points()},
        {"closed, two segments: refused", closedTwo, 3, closedTwo.Points()},
        {"open, first anchor", FourAnchors(), 0, Points(zig.begin() + 3, zig.end())},
        {"open, last anchor", FourAnchors(), 9, Points(zig.begin(), zig.end() - 3)},
        {"open, middle anchor", FourAnchors(), 3, {zig[0], zig[1], zig[5], zig[6], zig[7], zig[8], zig[9]}},
        // Point 2 moves into the closing control before the first three points go.
        {"closed, first anchor", closedThree, 0, {zig[3], zig[4], zig[5], zig[6], zig[7], zig[2]}},
        {"closed, last anchor", closedThree, 6, {zig[0], zig[1], zig[2], zig[3], zig[4], zig[8]}},
    };
    for (const DeleteCase& c : cases) {
        BezierCurve curve = c.curve;
        curve.DeleteAnchorPoint(c.anchor);
        SCOPED_TRACE(c.name);
        ExpectPoints(curve.Points(), c.expected);
    }
    BezierCurve curve = FourAnchors();
    EXPECT_THROW(curve.DeleteAnchorPoint(12), std::out_of_range);
    EXPECT_THROW(curve.DeleteAnchorPoint(4), std::invalid_argument);
    EXPECT_THROW(curve.MovePoint(10, Vector3::zero), std::out_of_range);
    EXPECT_THROW((void)curve[-1], std::out_of_range);
}

// Consecutive samples one spacing apart, and as many as the length holds.
void ExpectEvenSpacing(const Points& samples, float spacing, float length, float tolerance) {
    ASSERT_GT(samples.size(), 2u);
    for (std::size_t i = 1; i < samples.size(); ++i)
        EXPECT_NEAR(Vector3::Distance(samples[i - 1], samples[i]), spacing, tolerance) << "sample " << i;
    EXPECT_NEAR(static_cast<float>(samples.size()) * spacing, length, spacing);
}

TEST(BezierCurveSampling, AStraightCubicIsCutIntoEqualPiecesOfItsExactLength) {
    const BezierCurve line = Curve({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    for (float spacing : {0.1f, 0.25f, 0.7f}) {
        SCOPED_TRACE(spacing);
        const Points samples = line.CalculateEvenlySpacedPoints(spacing, 10);
        ExpectEvenSpacing(samples, spacing, 3.0f, 1e-4f);
        for (const Vector3& p : samples) EXPECT_EQ(p.y, 0.0f);
        EXPECT_LE(samples.back().x, 3.0f + 1e-4f);
    }
}

TEST(BezierCurveSampling, AFourSegmentCircleHasTheLengthOfTheCircle) {
    const float r = 2.0f, k = 0.5522847498f * r;
    const BezierCurve circle = Curve({{r, 0, 0},
                                      {r, k, 0},
                                      {k, r, 0},
                                      {0, r, 0},
                                      {-k, r, 0},
                                      {-r, k, 0},
                                      {-r, 0, 0},
                                      {-r, -k, 0},
                                      {-k, -r, 0},
                                      {0, -r, 0},
                                      {k, -r, 0},
                                      {r, -k, 0}},
                                     true);
    const float length = 2.0f * engine::Mathf::PI * r;
    const float spacing = 0.1f;
    const Points samples = circle.CalculateEvenlySpacedPoints(spacing, 10);
    // Chords of a curve fall short of the arc they span by a little, set by the resolution.
    ExpectEvenSpacing(samples, spacing, length * 1.0003f, 1e-3f);
    for (const Vector3& p : samples) EXPECT_NEAR(p.magnitude(), r, r * 0.0003f);
}

TEST(BezierCurveSampling, ShortAndCoincidentSegmentsAddNothing) {
    const BezierCurve line = Curve({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    ExpectPoints(line.CalculateEvenlySpacedPoints(5.0f), {{0, 0, 0}});
    const BezierCurve withPoint = Curve({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}});
    ExpectPoints(withPoint.CalculateEvenlySpacedPoints(0.25f), line.CalculateEvenlySpacedPoints(0.25f));
    const BezierCurve dot = Curve({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    ExpectPoints(dot.CalculateEvenlySpacedPoints(0.1f), {{1, 1, 1}});
    // One segment at the fixed spacing.
    const Points segment = withPoint.CalculateEvenlySpacedPointsInSegment(0);
    ExpectEvenSpacing(segment, BezierCurve::SEGMENT_DEFAULT_SPACING, 3.0f, 1e-4f);
    ExpectPoints(withPoint.CalculateEvenlySpacedPointsInSegment(1), {{3, 0, 0}});
}

struct RefusedCase {
    const char* name;
    float spacing;
    float resolution;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

TEST(BezierCurveSampling, RefusedSpacingsGiveTheFirstPointWithOneError) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const RefusedCase cases[] = {{"zero spacing", 0, 10},      {"negative spacing", -1, 10},
                                 {"NaN spacing", nan, 10},     {"infinite spacing", inf, 10},
                                 {"zero resolution", 0.1f, 0}, {"NaN resolution", 0.1f, nan}};
    const BezierCurve curve = FourAnchors();
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Capture log;
        ExpectPoints(curve.CalculateEvenlySpacedPoints(c.spacing, c.resolution), {{0, 0, 0}});
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("[BezierCurve] "));
    }
    engine::Log::Capture log;
    BezierCurve broken = Curve({{0, 0, 0}, {inf, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    ExpectPoints(broken.CalculateEvenlySpacedPoints(0.1f), {{0, 0, 0}});
    EXPECT_TRUE(Curve({}).CalculateEvenlySpacedPoints(0.1f).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
