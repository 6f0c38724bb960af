/*
 * Checks decimal arithmetic, comparison, bit layout and conversions. Operands are parsed from
 * text, so they are exact and carry a chosen scale, and arithmetic results are compared as text,
 * because equality treats 1.5 and 1.500 as the same. The edge cases sit at the largest value and
 * at 28 decimals, the finest scale, where rounding decides the result.
 */
#include <gtest/gtest.h>

#include "engine/compat/Decimal.h"
#include "engine/compat/Errors.h"
#include "engine/compat/Number.h"

using namespace engine;

namespace {

Decimal D(const char* text) { return Number::ParseDecimal(text, Culture::Invariant()); }
std::string S(const Decimal& d) { return d.ToString(Culture::Invariant()); }

TEST(CompatDecimal, ArithmeticKeepsScaleAndRoundsHalfToEven) {
    // Products too fine for 28 decimals round halves to even: 0.5 units of the last place become
    // 0, and 1.5 become 2. At the top of the range, the maximum minus 0.5 lies halfway and goes to
    // the even ...334. Division gives the shortest exact result but keeps the scale of its
    // operands, so 1.50 / 3 is 0.50 and not 0.5.
    struct Case {
        Decimal result;
        const char* expected;
    } cases[] = {
        {D("1") / D("3"), "0.3333333333333333333333333333"},
        {D("2") / D("3"), "0.6666666666666666666666666667"},
        {D("1") / D("3") * D("3"), "0.9999999999999999999999999999"},
        {D("1.00") / D("1"), "1.00"},
        {D("10") / D("4"), "2.5"},
        {D("1") / D("0.5"), "2"},
        {D("1.50") / D("3"), "0.50"},
        {D("1.5") - D("0.25"), "1.25"},
        {D("0.1") * D("0.1"), "0.01"},
        {D("1.10") + D("2.205"), "3.305"},
        {D("-5") + D("5"), "0"},
        {D("0.0000000000000000000000000001") * D("0.5"), "0.0000000000000000000000000000"},
        {D("0.0000000000000000000000000003") * D("0.5"), "0.0000000000000000000000000002"},
        {Decimal::MaxValue() + D("0.4"), "79228162514264337593543950335"},
        {Decimal::MaxValue() - D("0.5"), "79228162514264337593543950334"},
        {Decimal::MinValue() / D("-1"), "79228162514264337593543950335"},
        {-D("2.50"), "-2.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(S(c.result), c.expected);
}

TEST(CompatDecimal, OverflowAndZeroDivisorRaise) {
    // The sum lies halfway between the maximum, which is odd, and the next even number, which does
    // not fit. Adding 0.4 rounds down and succeeds.
    EXPECT_THROW(Decimal::MaxValue() + D("0.5"), OverflowError);
    EXPECT_THROW(Decimal::MaxValue() * D("2"), OverflowError);
    EXPECT_THROW(Decimal::MaxValue() / D("0.1"), OverflowError);
    // A zero divisor is recognised by value, whatever its scale.
    EXPECT_THROW(D("1") / D("0.000"), DivideByZeroError);
    EXPECT_THROW(D("3000000000").ToInt32(), OverflowError);
}

TEST(CompatDecimal, ComparisonIgnoresScaleAndSignOfZero) {
    EXPECT_EQ(D("1.5"), D("1.500"));
    EXPECT_EQ(D("-0.00"), D("0"));
    EXPECT_LT(D("-1"), D("0.001"));
    EXPECT_LT(D("1.999"), D("2"));
    EXPECT_GT(D("-1.5"), D("-1.51"));
    EXPECT_LT(Decimal::MinValue(), Decimal::MaxValue());
}

TEST(CompatDecimal, BitsLayoutAndConversions) {
    // -1.5 is stored as the integer 15 with scale 1. The flags hold the scale from bit 16 up and
    // the sign in the top bit, giving 0x80010000.
    const Decimal::Bits b = D("-1.5").GetBits();
    EXPECT_EQ(b.lo, 15);
    EXPECT_EQ(b.mid, 0);
    EXPECT_EQ(b.hi, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(b.flags), 0x80010000u);
    const Decimal::Bits big = Decimal::MaxValue().GetBits();
    // The maximum has all 96 bits set, and each 32-bit part is a signed int, so it reads as -1.
    EXPECT_EQ(big.lo, -1);
    EXPECT_EQ(big.mid, -1);
    EXPECT_EQ(big.hi, -1);
    EXPECT_EQ(Decimal::FromBits(b), D("-1.5"));
    EXPECT_EQ(Decimal::FromBits(b).Scale(), 1);
    // 29 is one more than the largest scale. The next line sets a flag bit that belongs to neither
    // scale nor sign, and that is refused too.
    EXPECT_THROW(Decimal::FromBits({1, 0, 0, 29 << 16}), ArgumentError);
    EXPECT_THROW(Decimal::FromBits({1, 0, 0, 1}), ArgumentError);

    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    // Conversion to an integer cuts the fraction towards zero.
    EXPECT_EQ(D("-2.9").ToInt32(), -2);
    EXPECT_EQ(S(Decimal::FromDouble(0.1)), "0.1");
    // A double keeps 15 significant digits, so the binary noise after them does not show up in the
    // decimal.
    EXPECT_EQ(S(Decimal::FromDouble(1.0 / 3.0)), "0.333333333333333");
    EXPECT_EQ(S(Decimal::FromFloat(0.1f)), "0.1");
    // Too small for 28 decimals, so it becomes zero without an error, while a value that is too
    // large raises one.
    EXPECT_EQ(S(Decimal::FromDouble(1e-30)), "0");
    EXPECT_THROW(Decimal::FromDouble(1e29), OverflowError);
}

}  // namespace
