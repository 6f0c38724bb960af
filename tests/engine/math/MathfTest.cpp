/*
 * Checks scalar maths helpers, with emphasis on inputs where a plain implementation would differ:
 * halves, NaN, infinities, values too large for an int, equal ends and angles across 0. Exact
 * comparison is used where the result must match bit for bit or is exactly representable, and a
 * tolerance elsewhere. The damping tests also follow a velocity that the caller keeps and the
 * function updates, so the calls in a sequence build on each other.
 */
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(MathMathf, RoundingHalvesGoToEven) {
    struct Case {
        float in;
        int out;
    };
    // 0.49999997 is the largest float below one half; adding 0.5 and taking the floor in float
    // would round the sum up to 1 and return 1 instead of 0.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},        {3.5f, 4}, {-0.5f, 0},
                          {-1.5f, -2}, {-2.5f, -2}, {0.49999997f, 0}, {2.6f, 3}, {-2.6f, -3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathMathf, FloatToIntGivesIntMinForValuesItCannotHold) {
    // Casting such values straight to int is undefined behaviour in C++, so the helpers need a
    // fixed answer for them.
    for (float bad : {NAN, INFINITY, -INFINITY, 3e9f, -3e9f}) {
        EXPECT_EQ(Mathf::RoundToInt(bad), INT_MIN) << bad;
        EXPECT_EQ(Mathf::FloorToInt(bad), INT_MIN) << bad;
        EXPECT_EQ(Mathf::CeilToInt(bad), INT_MIN) << bad;
    }
    // This value does fit, being exactly the smallest int. The next line uses the largest float
    // below 2^31, so the range check must not reject either end.
    EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(2147483520.0f), 2147483520);
}

TEST(MathMathf, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathMathf, LerpAndInverseLerpClampButUnclampedDoesNot) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 5.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends would divide by zero; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
}

TEST(MathMathf, AnglesWrapTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // The result isn't wrapped back into 0 to 360: 350 + 20 * 0.5 = 360.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // A full cycle is 4 long; 3.5 is on the way back, so 4 - 3.5 = 0.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
}

TEST(MathMathf, SmoothDampFollowsTheCriticallyDampedFormula) {
    // Three steps worked through by hand from the formula (smoothTime 0.5, dt 0.1).
    float v = 0.0f, x = 0.0f;
    // omega is 2 / smoothTime, so 2 / 0.5 = 4 and k = 0.4. The polynomial below stands in for e^k,
    // making e close to e^-0.4.
    const float omega = 4.0f, k = omega * 0.1f;
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    float ev = 0.0f, ex = 0.0f;
    for (int step = 0; step < 3; ++step) {
        float change = ex - 10.0f;
        // temp needs the velocity from before this step, so it must be computed before ev is
        // overwritten. In the first step change is -10 and temp -4, so ex = 10 - 14e, about 0.616.
        float temp = (ev + omega * change) * 0.1f;
        ev = (ev - omega * temp) * e;
        ex = 10.0f + (change + temp) * e;
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.5f, Mathf::Infinity, 0.1f);
        EXPECT_FLOAT_EQ(x, ex) << "step " << step;
        EXPECT_FLOAT_EQ(v, ev) << "step " << step;
    }
    // And it tracks the exact critically damped spring x(t) = T - T (1 + wt) e^-wt.
    EXPECT_NEAR(x, 10.0f - 10.0f * 2.2f * std::exp(-1.2f), 1e-3f);
}

TEST(MathMathf, SmoothDampHonoursMaxSpeedAndNeverOvershoots) {
    float v = 0.0f;
    float x = Mathf::SmoothDamp(0.0f, 100.0f, v, 1.0f, 2.0f, 0.1f);
    // The cap limits the pull to maxSpeed * smoothTime of distance, so the first step is small.
    EXPECT_LT(x, 0.2f);
    // At speed 50 the remaining 0.1 would be passed within one step. The position must stop on the
    // target and the velocity drop to 0, or the next call would carry on past it.
    v = 50.0f;
    x = Mathf::SmoothDamp(9.9f, 10.0f, v, 0.1f, Mathf::Infinity, 0.1f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(v, 0.0f);
    // The angle form takes the short way across 0.
    v = 0.0f;
    float a = Mathf::SmoothDampAngle(350.0f, 10.0f, v, 0.3f, Mathf::Infinity, 0.1f);
    EXPECT_GT(a, 350.0f);
}

TEST(MathMathf, TranscendentalsRoundTheDoubleResult) {
    EXPECT_EQ(Mathf::Sin(1.0f), static_cast<float>(std::sin(1.0)));
    EXPECT_EQ(Mathf::Pow(1.1f, 7.3f),
              static_cast<float>(std::pow(static_cast<double>(1.1f), static_cast<double>(7.3f))));
    EXPECT_EQ(Mathf::Atan2(1.0f, -1.0f), static_cast<float>(std::atan2(1.0, -1.0)));
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
}

TEST(MathMathf, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(65));
    EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
    // The midpoint between 64 and 128 is 96, so 95 goes down and 97 goes up.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(95), 64);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(97), 128);
}

TEST(MathMathf, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // A gap of 0.5 is large in itself but only 5e-7 of the value, the same ratio as in the first
    // case.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathMathf, PerlinNoiseIsSmoothDeterministicAndInRange) {
    // Gradient noise is zero at whole-number coordinates, which maps to the middle of the 0 to 1
    // range.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        float x = i * 0.137f, y = i * 0.071f - 40.0f;
        float n = Mathf::PerlinNoise(x, y);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
        // A step of 0.001 may change the result by less than 0.01 only, which would expose jumps
        // at cell borders.
        EXPECT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // Without these two checks a function that returned 0.5 everywhere would pass.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    EXPECT_EQ(Mathf::PerlinNoise(NAN, 1.0f), 0.5f);
    // The coordinates are far beyond int range; a NaN result would fail this comparison as well.
    EXPECT_GE(Mathf::PerlinNoise(1e30f, -1e30f), 0.0f);
}

TEST(MathMathf, GammaCurveRoundTrips) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.21404f, 1e-5f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.21404114f), 0.5f, 1e-5f);
    EXPECT_EQ(Mathf::GammaToLinearSpace(1.0f), 1.0f);
}

}  // namespace
}  // namespace engine
