/*
 * Checks integer arithmetic that wraps on overflow, where plain C++ would be undefined for signed
 * types, and conversions from double with a fixed result for values that do not fit. Division is
 * the exception and raises errors.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "engine/compat/IntegerOps.h"

using namespace engine;

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

TEST(CompatIntegerOps, UncheckedArithmeticWraps) {
    EXPECT_EQ(unchecked::Add(kMax, 1), kMin);
    EXPECT_EQ(unchecked::Sub(kMin, 1), kMax);
    // The exact product is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(unchecked::Mul(65536, 65536), 0);
    EXPECT_EQ(unchecked::Mul(279470273, 3), static_cast<int>(838410819u));
    // The positive counterpart, 2^31, does not fit and wraps back to the minimum.
    EXPECT_EQ(unchecked::Neg(kMin), kMin);
    EXPECT_EQ(unchecked::Add(std::numeric_limits<std::int64_t>::max(), std::int64_t{1}),
              std::numeric_limits<std::int64_t>::min());
    // The quotient would be 2^31. Division raises here instead of wrapping, while the remainder of
    // the same operands is simply 0.
    EXPECT_THROW(unchecked::Div(kMin, -1), OverflowError);
    EXPECT_THROW(unchecked::Div(1, 0), DivideByZeroError);
    EXPECT_EQ(unchecked::Rem(kMin, -1), 0);
    // The remainder takes the sign of the dividend: -7 = -2 * 3 - 1.
    EXPECT_EQ(unchecked::Rem(-7, 3), -1);
}

TEST(CompatIntegerOps, FloatToIntGivesIntMinOutsideTheRange) {
    // The fraction is cut before the range is judged, so 2147483647.9 still gives the maximum and
    // -2147483648.9 the minimum. From 2147483648.0 on the value does not fit, and the result is
    // the minimum even for positive input, as it is for NaN and the infinities.
    const std::pair<double, int> cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {2147483647.0, kMax},
        {2147483647.9, kMax},
        {-2147483648.0, kMin},
        {-2147483648.9, kMin},
        {2147483648.0, kMin},
        {-2147483649.0, kMin},
        {std::nan(""), kMin},
        {INFINITY, kMin},
        {-INFINITY, kMin},
        {1e300, kMin},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(FloatToInt(value), expected) << value;
    EXPECT_EQ(FloatToLong(std::nan("")), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(FloatToLong(-3.5), -3);
}

}  // namespace
