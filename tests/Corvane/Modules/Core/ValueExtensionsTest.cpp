/*
 * Tests small value helpers for vectors, colours and quaternions. The setters return a changed
 * copy and leave their argument alone, while the quaternion damping carries its velocity between
 * calls in a variable owned by the caller.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "Corvane/Modules/Core/ColorExtensions.h"
#include "Corvane/Modules/Core/QuaternionExtensions.h"
#include "Corvane/Modules/Core/VectorExtensions.h"

using Corvane::ColorExtensions;
using Corvane::QuaternionExtensions;
using Corvane::VectorExtensions;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

TEST(VectorExtensions, SettersSwizzlesRotationAndCentre) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(VectorExtensions::SetY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(VectorExtensions::SetX(Vector2(1, 2), 5), Vector2(5, 2));
    // Together with the next line this also shows that v still holds its old y after SetY.
    EXPECT_EQ(VectorExtensions::xz(v), Vector2(1, 3));
    EXPECT_EQ(VectorExtensions::yz(v), Vector2(2, 3));
    // The angle is in degrees and a positive one turns x towards y. The checks allow a tolerance
    // because the sine and cosine are rounded.
    Vector2 r = VectorExtensions::Rotate(Vector2(1, 0), 90);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);

    std::vector<Vector3> points{{0, 0, 0}, {2, 4, 6}};
    EXPECT_EQ(VectorExtensions::GetCenterPosition(points), Vector3(1, 2, 3));
    // An empty list has no centre and gives NaN without an error, so callers must handle it
    // themselves.
    EXPECT_TRUE(std::isnan(VectorExtensions::GetCenterPosition({}).x));
}

TEST(ColorExtensions, ReplaceOneChannel) {
    engine::Color c(0.1f, 0.2f, 0.3f, 0.4f);
    engine::Color b = ColorExtensions::SetB(c, 0.9f);
    EXPECT_EQ(b.r, 0.1f);
    EXPECT_EQ(b.g, 0.2f);
    EXPECT_EQ(b.b, 0.9f);
    EXPECT_EQ(b.a, 0.4f);
    EXPECT_EQ(ColorExtensions::SetAlpha(c, 1.0f).a, 1.0f);
    EXPECT_EQ(ColorExtensions::SetR(c, 0.0f).g, 0.2f);
}

TEST(QuaternionExtensions, SmoothDampConvergesWithoutOvershootAndSkipsAZeroStep) {
    const Quaternion start = Quaternion::identity;
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    Quaternion deriv(0, 0, 0, 0);

    // A zero time step hands back the start and leaves the velocity at zero, so a paused frame
    // does no harm to the motion.
    EXPECT_EQ(QuaternionExtensions::SmoothDamp(start, target, deriv, 0.3f, 0.0f), start);
    EXPECT_EQ(deriv.x, 0.0f);

    Quaternion rot = start;
    float previous = Quaternion::Angle(rot, target);
    // 200 steps of 1/60 s are about 3.3 s, some eleven times the smoothing time, long enough to
    // settle. The same deriv must be passed in each step.
    for (int i = 0; i < 200; ++i) {
        rot = QuaternionExtensions::SmoothDamp(rot, target, deriv, 0.3f, 1.0f / 60.0f);
        const float angle = Quaternion::Angle(rot, target);
        EXPECT_LE(angle, previous + 1e-3f) << "step " << i;
        EXPECT_NEAR(Quaternion::Dot(rot, rot), 1.0f, 1e-5f);
        // The velocity stays tangent to the unit sphere.
        EXPECT_NEAR(Quaternion::Dot(deriv, rot), 0.0f, 1e-4f);
        previous = angle;
    }
    EXPECT_LT(previous, 0.05f);

    // A target on the far hemisphere is the same rotation: the way is the short one.
    Quaternion farDeriv(0, 0, 0, 0);
    const Quaternion negated(-target.x, -target.y, -target.z, -target.w);
    Quaternion a = QuaternionExtensions::SmoothDamp(start, negated, farDeriv, 0.3f, 0.1f);
    // A fresh velocity for the second call, since one left over from the first would make the
    // results differ.
    Quaternion nearDeriv(0, 0, 0, 0);
    Quaternion b = QuaternionExtensions::SmoothDamp(start, target, nearDeriv, 0.3f, 0.1f);
    EXPECT_EQ(a, b);
}
