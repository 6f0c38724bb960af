#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

#include "tests/engine/math/TestHelpers.h"

namespace engine {
namespace {

using test::ExpectNear;
using test::ExpectSameRotation;

TEST(MathQuaternion, SingleAxisTurnsFollowTheLeftHandedConvention) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right);
}

// A turn about one axis puts the half angle's sine on that axis and plain +0 on the others; no
// turn (zeros of either sign) is the identity bit for bit, and so is an angle that is not a number.
TEST(MathQuaternion, ATurnAboutOneAxisLeavesTheOtherAxesAtZero) {
    const auto bits = [](Quaternion q) { return std::bit_cast<std::array<std::uint32_t, 4>>(q); };
    for (int axis = 0; axis < 3; ++axis) {
        for (float angle : {90.0f, -30.0f, 540.0f, 1e-30f}) {
            for (float zero : {0.0f, -0.0f}) {
                Vector3 e(zero, zero, zero);
                e[axis] = angle;
                const Quaternion q = Quaternion::Euler(e);
                const double half = angle * 3.14159265358979323846 / 360.0;
                Quaternion expected(0.0f, 0.0f, 0.0f, static_cast<float>(std::cos(half)));
                expected[axis] = static_cast<float>(std::sin(half));
                EXPECT_EQ(bits(q), bits(expected)) << "axis " << axis << ", angle " << angle;
            }
        }
        Vector3 e(0.0f, 0.0f, 0.0f);
        e[axis] = std::numeric_limits<float>::quiet_NaN();
        EXPECT_EQ(bits(Quaternion::Euler(e)), bits(Quaternion::identity)) << "axis " << axis;
    }
    EXPECT_EQ(bits(Quaternion::Euler(-0.0f, -0.0f, 0.0f)), bits(Quaternion::identity));
}

TEST(MathQuaternion, EulerAppliesZThenXThenY) {
    // Hand-worked: z 90 takes right to up; x 90 takes up to forward; y 90 takes forward to right.
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::right, Vector3::right);
    // z 90 takes up to left; x 90 leaves left; y 90 takes left to forward.
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::up, Vector3::forward);
    // forward: z leaves it, x 90 takes it to down, y leaves down.
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::forward, Vector3::down);
    // Non-right angles: Euler(30, 40, 50) == Y(40) * X(30) * Z(50).
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                          Quaternion::AngleAxis(50, Vector3::forward);
    ExpectSameRotation(Quaternion::Euler(30, 40, 50), composed);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using test::ExpectNear;
using test::ExpectSameRotation;

TEST(MathQuaternion, EulerAnglesRoundTrip) {
    const Vector3 table[] = {
        {0, 0, 0},    {10, 20, 30},    {350, 10, 0},    {45, 135, 225}, {300, 200, 100},
        {89, 10, 20}, {89.9f, 45, 5},  {271, 100, 300}, {90, 30, 0},    {270, 60, 0},
        {90, 0, 45},  {270, 10, 20},   {0, 359.5f, 0},  {180, 0, 0},    {0, 0, 180},
        {45, 45, 45}, {89.999f, 0, 0}, {-30, -60, -90}, {720, 45, 0},
    };
    for (Vector3 e : table) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f) << e.x << "," << e.y << "," << e.z;
            EXPECT_LT(a, 360.0f) << e.x << "," << e.y << "," << e.z;
        }
        SCOPED_TRACE(testing::Message() << "euler " << e.x << ", " << e.y << ", " << e.z);
        ExpectSameRotation(Quaternion::Euler(back), q, 2e-6f);
    }
}

TEST(MathQuaternion, EulerAnglesReadBackTheSameNumbersWhenInRange) {
    const Vector3 table[] = {{10, 20, 30}, {80, 300, 15}, {290, 45, 359}, {0, 90, 0}};
    for (Vector3 e : table) ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 2e-3f);
    // Outside [0, 360) they come back wrapped; pitch past 90 comes back as its mirror.
    ExpectNear(Quaternion::Euler(-10, -20, -30).eulerAngles(), {350, 340, 330}, 2e-3f);
    ExpectNear(Quaternion::Euler(100, 0, 0).eulerAngles(), {80, 180, 180}, 2e-3f);
}

TEST(MathQuaternion, GimbalLockPutsTheTurnIntoYaw) {
    ExpectNear(Quaternion::Euler(90, 30, 0).eulerAngles(), {90, 30, 0}, 2e-3f);
    ExpectNear(Quaternion::Euler(270, 30, 0).eulerAngles(), {270, 30, 0}, 2e-3f);
    // At +90 pitch a roll equals a negative yaw: Euler(90, 0, 20) == Euler(90, 340, 0).
    ExpectNear(Quaternion::Euler(90, 0, 20).eulerAngles(), {90, 340, 0}, 2e-3f);
}

TEST(MathQuaternion, LookRotation) {
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::down), Quaternion::Euler(90, 0, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward, Vector3::right), Quaternion::Euler(0, 0, -90));
    Vector3 dir = Vector3(1, 2, 3).normalized();
    Quaternion q = Quaternion::LookRotation(dir * 5.0f, Vector3::up);
    ExpectNear(q * Vector3::forward, dir);
    EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-6f);  // stays level
    EXPECT_GT((q * Vector3::up).y, 0.0f);
    // Up parallel to forward: still looks along forward, without NaNs.
    Quaternion up = Quaternion::LookRotation(Vector3::up, Vector3::up);
    ExpectNear(up * Vector3::forward, Vector3::up);
    Quaternion down = Quaternion::LookRotation(Vector3(0, -3, 0), Vector3::up);
    ExpectNear(down * Vector3::forward, Vector3::down);
    Quaternion set;
    set.SetLookRotation(Vector3::left);
    ExpectSameRotation(set, Quaternion::Euler(0, 270, 0));
}

TEST(MathQuaternion, RotatesVectorsAsHandWorked) {
    // Euler(0, 0, 90): right -> up, up -> left.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::up, Vector3::left);
    // Euler(90, 0, 90): z takes up to left, x leaves left.
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::up, Vector3::left);
    // Euler(0, 90, 90): right -> up (z), y leaves up.
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::right, Vector3::up);
    // Euler(90, 90, 0) * up: x takes up to forward, y takes forward to right.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::up, Vector3::right);
    // 45 degrees of yaw on (1, 2, 3): x' = x cos + z sin, z' = -x sin + z cos.
    const float c = 0.70710678f;
    ExpectNear(Quaternion::Euler(0, 45, 0) * Vector3(1, 2, 3), {4 * c, 2, 2 * c});
    // Composition applies right to left.
    Quaternion a = Quaternion::Euler(0, 90, 0), b = Quaternion::Euler(90, 0, 0);
    ExpectNear((a * b) * Vector3::up, a * (b * Vector3::up));
    ExpectNear((a * b) * Vector3::up, Vector3::right);
}

TEST(MathQuaternion, AngleAxisFromToAndInverse) {
    float angle;
    Vector3 axis;
    Quaternion::AngleAxis(120, Vector3(0, 0, 2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-4f);
    ExpectNear(axis, Vector3::forward);
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    ExpectSameRotation(Quaternion::AngleAxis(30, Vector3::zero), Quaternion::identity);

    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3(1, 1, 0)) * Vector3::up, Vector3(1, 1, 0).normalized());
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down);
    ExpectSameRotation(Quaternion::FromToRotation(Vector3::up, Vector3::up), Quaternion::identity);

    Quaternion q = Quaternion::Euler(10, 20, 30);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity);
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
}

TEST(MathQuaternion, SlerpLerpClampAndTakeTheShortWay) {
    Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a);
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Lerp(a, b, 3.0f), b);
    // -b is the same rotation; interpolation must not go the long way round.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(b, negB), 0.0f);
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 300.0f), b);
    EXPECT_FALSE(b == negB);  // equality compares values, not rotations
    EXPECT_TRUE(Quaternion::Euler(0, 90, 0) == b);
}

TEST(MathQuaternion, NormalizeAndGlm) {
    Quaternion q = Quaternion::Normalize({0, 0, 0, 2});
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}).w, 1.0f);
    Quaternion r = Quaternion::Euler(10, 20, 30);
    glm::quat g = r.ToGlm();
    EXPECT_EQ(g.w, r.w);
    EXPECT_EQ(g.x, r.x);
    ExpectSameRotation(Quaternion(g), r);
}

}  // namespace
}  // namespace engine
