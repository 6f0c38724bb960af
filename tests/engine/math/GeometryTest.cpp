/*
 * Checks rectangles, boxes, rays and planes with shapes small enough to work out by hand. Much of
 * the attention goes to borders: whether an edge or face counts as inside, whether touching counts
 * as meeting, and what is reported when a ray misses. Several tests change one shape step by step,
 * so later expectations rely on the earlier edits.
 */
#include <gtest/gtest.h>

#include "tests/engine/math/TestHelpers.h"

namespace engine {
namespace {

using test::ExpectNear;

TEST(MathRect, EdgesContainsAndOverlaps) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));
    EXPECT_FALSE(r.Contains(Vector2(5, 3)));  // maximum edge excluded
    EXPECT_TRUE(r.Overlaps(Rect(4.5f, 7.5f, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 1, 1)));  // touching is not overlapping
    // Covers the same area as r, but from the opposite corner with negative sizes. Such a
    // rectangle only matches when the extra flag allows inverted sizes.
    Rect inverted(5, 8, -4, -6);
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, true));
    EXPECT_TRUE(inverted.Contains(Vector3(3, 5, 0), true));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    Rect moved = r;
    // Moving the left edge keeps the right edge at 5, so the width grows from 4 to 5.
    moved.SetXMin(0);
    EXPECT_EQ(moved, Rect(0, 2, 5, 6));
    // Normalised input is clamped: y = 2.0 counts as 1 and lands on the edge at 8, not at 14.
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 2.0f}), Vector2(3, 8));
    EXPECT_EQ(Rect::PointToNormalized(r, {2, 5}), Vector2(0.25f, 0.5f));
    RectInt ri(0, 0, 3, 3);
    EXPECT_TRUE(ri.Contains({2, 2}));
    EXPECT_FALSE(ri.Contains({3, 0}));
    // Clamping moves the position inside, then trims the size at the far edges.
    ri.ClampToBounds(RectInt(1, 1, 10, 10));
    EXPECT_EQ(ri, RectInt(1, 1, 3, 3));
    RectInt far(8, 9, 5, 5);
    // The bounds end at 11 on both axes, which leaves 11 - 8 = 3 and 11 - 9 = 2.
    far.ClampToBounds(RectInt(1, 1, 10, 10));
    EXPECT_EQ(far, RectInt(8, 9, 3, 2));
}

TEST(MathBounds, GrowAndQuery) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.extents, Vector3(1, 1, 1));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // The amount is added to the whole size, so each face moves out by 1 and x now runs from -2 to
    // 4.
    b.Expand(2.0f);
    EXPECT_EQ(b.size(), Vector3(6, 4, 4));
    EXPECT_TRUE(b.Contains({4, 2, 2}));  // faces included
    EXPECT_FALSE(b.Contains({4.1f, 0, 0}));
    // The boxes share only the face x = 4, which counts here, unlike touching rectangles.
    EXPECT_TRUE(b.Intersects(Bounds({5, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({5.5f, 0, 0}, {2, 2, 2})));
    EXPECT_EQ(b.ClosestPoint({10, 0, -10}), Vector3(4, 0, -2));
    // The point lies 3 beyond the box on x (7 - 4) and 4 on z (6 - 2); y is inside and adds
    // nothing.
    EXPECT_FLOAT_EQ(b.SqrDistance({7, 0, 6}), 9.0f + 16.0f);
    EXPECT_EQ(b.SqrDistance({0, 0, 0}), 0.0f);
}

TEST(MathBounds, IntersectRay) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    float d = 0.0f;
    // The direction has length 2 but the ray normalises it, so the distance is in world units:
    // from z = -5 to the face at -1 is 4.
    EXPECT_TRUE(b.IntersectRay(Ray({0, 0, -5}, {0, 0, 2}), d));
    EXPECT_FLOAT_EQ(d, 4.0f);
    EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 0}, {1, 0, 0}), d));
    EXPECT_FLOAT_EQ(d, -1.0f);                                    // negative: starts inside
    EXPECT_FALSE(b.IntersectRay(Ray({0, 0, 5}, {0, 0, 1}), d));   // box behind
    EXPECT_FALSE(b.IntersectRay(Ray({0, 3, -5}, {0, 0, 1}), d));  // parallel miss
    EXPECT_TRUE(b.IntersectRay(Ray({-5, -5, 0}, {1, 1, 0}), d));
    EXPECT_NEAR(d, 4.0f * 1.41421356f, 1e-4f);
}

TEST(MathRay, DirectionIsNormalised) {
    Ray r({1, 0, 0}, {0, 0, 10});
    EXPECT_EQ(r.direction(), Vector3::forward);
    EXPECT_EQ(r.GetPoint(3), Vector3(1, 0, 3));
    Ray2D r2({0, 0}, {0, -4});
    EXPECT_EQ(r2.GetPoint(2), Vector2(0, -2));
}

TEST(MathPlane, SidesDistancesAndRaycast) {
    Plane p(Vector3::up * 3.0f, Vector3(0, 2, 0));
    EXPECT_EQ(p.normal(), Vector3::up);
    // The stored distance is minus the dot product of the unit normal and a point on the plane,
    // hence -2 for a plane at height 2.
    EXPECT_EQ(p.distance(), -2.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 5, 5}), 3.0f);
    EXPECT_TRUE(p.GetSide({0, 3, 0}));
    EXPECT_FALSE(p.GetSide({0, 2, 0}));
    EXPECT_FALSE(p.SameSide({0, 3, 0}, {0, 1, 0}));
    EXPECT_EQ(p.ClosestPointOnPlane({4, 9, 1}), Vector3(4, 2, 1));
    float enter = 0.0f;
    EXPECT_TRUE(p.Raycast(Ray({0, 10, 0}, Vector3::down), enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    EXPECT_FALSE(p.Raycast(Ray({0, 10, 0}, Vector3::up), enter));
    // A false result still writes the output: a negative distance when the plane lies behind the
    // ray, and 0 when the ray is parallel to it.
    EXPECT_FLOAT_EQ(enter, -8.0f);
    EXPECT_FALSE(p.Raycast(Ray({0, 10, 0}, Vector3::right), enter));
    EXPECT_EQ(enter, 0.0f);
    p.Flip();
    EXPECT_EQ(p.normal(), Vector3::down);
    EXPECT_FALSE(p.GetSide({0, 3, 0}));
    // Three points counter-clockwise seen from above (left-handed): the normal points down.
    Plane q(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1));
    ExpectNear(q.normal(), Vector3::up * -1.0f);
    q.Set3Points({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    ExpectNear(q.normal(), Vector3::up);
}

}  // namespace
}  // namespace engine
