/*
 * Checks 4x4 matrices by applying them to points and directions with known images, and by
 * comparing elements where layout or exactness matters. Transforms are built from translation,
 * rotation and scale, then inverted, split back into parts and compared with quaternion results.
 * Projections are tested at the corners and planes of the view volume, and the last test ties the
 * storage order to that of glm.
 */
#include <gtest/gtest.h>

#include "tests/engine/math/TestHelpers.h"

namespace engine {
namespace {

using test::ExpectNear;
using test::ExpectSameRotation;

// Adds a matrix overload beside the shared helper. It has no default tolerance, so matrix
// comparisons must pass one.
void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

TEST(MathMatrix, TrsAppliesScaleThenRotationThenTranslation) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Forward is doubled, turned by 90 degrees onto +x and then moved, giving (3, 2, 3).
    // MultiplyVector below leaves out the move.
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward), Vector3(1, 2, 3) + Vector3(2, 0, 0));
    ExpectNear(m.MultiplyVector(Vector3::forward), {2, 0, 0});
    // Digits and call arguments are row first, then column, so the translation sits in column 3.
    EXPECT_EQ(m.m03(), 1.0f);
    EXPECT_EQ(m.m23(), 3.0f);
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.GetPosition(), Vector3(1, 2, 3));
    Quaternion q = Quaternion::Euler(30, 60, 10);
    Matrix4x4 r = Matrix4x4::Rotate(q);
    ExpectNear(r.MultiplyVector({1, 2, 3}), q * Vector3(1, 2, 3));
}

// TRS is built in one go: it must be the product of its parts, element for element exactly
// (each product term is a scale or a zero, so no rounding separates them).
TEST(MathMatrix, TrsIsExactlyTranslateTimesRotateTimesScale) {
    struct Pose {
        Vector3 t;
        Vector3 euler;
        Vector3 s;
    };
    // The poses include mirrored and zero scales and a large offset, where a different order of
    // operations would show up.
    const Pose poses[] = {{{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
                          {{-4.5f, 0.25f, 1e4f}, {33, -71, 128}, {0.5f, 3, -2}},
                          {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                          {{7, -7, 0.125f}, {180, 45, -90}, {0, 1.5f, -0.75f}}};
    for (const Pose& p : poses) {
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 trs = Matrix4x4::TRS(p.t, q, p.s);
        const Matrix4x4 parts = Matrix4x4::Translate(p.t) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(p.s);
        // The loop variable is a reference into the array, so the pointer difference is the pose's
        // index; a copy would break it.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(trs.m[i], parts.m[i]) << "element " << i << " of pose " << (&p - poses);
    }
}

TEST(MathMatrix, InverseRoundTripsAndSingularGivesZero) {
    Matrix4x4 m = Matrix4x4::TRS({4, -2, 7}, Quaternion::Euler(20, 130, -40), {0.5f, 3, -2});
    Matrix4x4 inv = m.inverse();
    ExpectNear(m * inv, Matrix4x4::identity, 1e-5f);
    ExpectNear(inv.MultiplyPoint(m.MultiplyPoint({1, 2, 3})), {1, 2, 3}, 1e-4f);
    // Rotation and translation don't change volume, so the determinant is the product of the
    // scales: -3.
    EXPECT_NEAR(m.determinant(), 0.5f * 3 * -2, 1e-4f);
    // Flattening y makes the determinant 0, so no inverse exists and the zero matrix is returned.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
    EXPECT_EQ(m.transpose().transpose(), m);
    EXPECT_EQ(m.transpose()(0, 3), m(3, 0));
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
}

TEST(MathMatrix, DecomposesRotationAndScale) {
    Quaternion q = Quaternion::Euler(20, 130, 40);
    Matrix4x4 m = Matrix4x4::TRS({1, 1, 1}, q, {2, 3, 4});
    ExpectSameRotation(m.rotation(), q);
    ExpectNear(m.lossyScale(), {2, 3, 4}, 1e-5f);
    EXPECT_TRUE(m.ValidTRS());
    Matrix4x4 skew = Matrix4x4::identity;
    // The first two columns become (1, 0, 0) and (0.5, 1, 0), which aren't perpendicular, so no
    // rotation and scale can produce them.
    skew.m01() = 0.5f;
    EXPECT_FALSE(skew.ValidTRS());
}

TEST(MathMatrix, ProjectionsMapTheViewVolume) {
    Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 101.0f);
    // The 90 degrees are vertical: 1 / tan(45) = 1 for y, divided by the aspect of 2 for x.
    EXPECT_NEAR(p.m00(), 0.5f, 1e-6f);
    EXPECT_NEAR(p.m11(), 1.0f, 1e-6f);
    // This row puts -z into w, and MultiplyPoint divides by w; that division creates the
    // perspective.
    EXPECT_EQ(p.m32(), -1.0f);
    // The near plane (z = -near in view space) maps to -1, the far plane to +1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -101}).z, 1.0f, 1e-5f);
    // At distance 1 the view is 1 high and 2 wide from its centre, so x = 2 lies on the right
    // edge.
    EXPECT_NEAR(p.MultiplyPoint({2, 1, -1}).x, 1.0f, 1e-5f);

    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10.5f);
    ExpectNear(o.MultiplyPoint({4, -2, -0.5f}), {1, -1, -1});
    ExpectNear(o.MultiplyPoint({-4, 2, -10.5f}), {-1, 1, 1});

    Matrix4x4 f = Matrix4x4::Frustum(-1, 1, -1, 1, 1, 101);
    // Sides at 1 with the near plane at 1 make 45 degrees each way, the same volume as a 90 degree
    // square view.
    ExpectNear(f, Matrix4x4::Perspective(90, 1, 1, 101), 1e-5f);
}

TEST(MathMatrix, LookAtPlacesAnObjectFacingTheTarget) {
    Matrix4x4 m = Matrix4x4::LookAt({0, 0, -5}, {0, 0, 0}, Vector3::up);
    // The matrix goes from local to world space: one unit ahead of an object at z = -5 is z = -4.
    // A view matrix would be its inverse.
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {0, 0, -4});
    Matrix4x4 side = Matrix4x4::LookAt({1, 0, 0}, {2, 0, 0}, Vector3::up);
    ExpectNear(side.MultiplyVector(Vector3::forward), Vector3::right);
}

TEST(MathMatrix, GlmInteropKeepsColumnMajorLayout) {
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    glm::mat4 g = m.ToGlm();
    // glm indexes column first, so g[3][0] is the element that m03 names.
    EXPECT_EQ(g[3][0], 1.0f);
    EXPECT_EQ(g[3][2], 3.0f);
    EXPECT_EQ(Matrix4x4(g), m);
    Vector4 v = m * Vector4(1, 1, 1, 1);
    EXPECT_EQ(v, Vector4(2, 3, 4, 1));
    EXPECT_THROW(m.GetRow(4), std::out_of_range);
}

}  // namespace
}  // namespace engine
