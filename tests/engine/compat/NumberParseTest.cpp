/*
 * Checks how text becomes int, int64, double, float and Decimal values under the invariant
 * culture, and which error each bad text raises. Most cases sit in tables of text, expected
 * outcome and value, which a loop feeds to CheckParse; that helper picks the matching gtest
 * assertion. FormatError stands for text the style does not accept, OverflowError for accepted
 * text whose value the type cannot hold. Calls without a style argument pin down each parser's
 * default style, and calls with one show what a style adds.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

#include "engine/compat/Errors.h"
#include "engine/compat/Number.h"

using namespace engine;

namespace {

enum class Expect { Ok, Format, Overflow };

// Only one branch runs, so the text is parsed once per case. The expected value is read for Ok
// alone, which is why failing rows carry a filler. Equality is exact, so a NaN result could never
// pass through here.
template <class T, class F> void CheckParse(F parse, const char* text, Expect expect, T expected) {
    switch (expect) {
        case Expect::Ok: EXPECT_EQ(parse(text), expected) << '"' << text << '"'; break;
        case Expect::Format: EXPECT_THROW(parse(text), FormatError) << '"' << text << '"'; break;
        case Expect::Overflow: EXPECT_THROW(parse(text), OverflowError) << '"' << text << '"'; break;
    }
}

// The zero-padded row shows that the value, not the digit count, decides overflow. The smallest
// int is written as -2147483647 - 1 because 2147483648 does not fit an int, so negating that
// literal would give a wider type.
TEST(CompatNumberParse, Int32WithIntegerStyle) {
    struct Case {
        const char* text;
        Expect expect;
        int value;
    } cases[] = {
        {"42", Expect::Ok, 42},
        {" \t+7\r\n", Expect::Ok, 7},
        {"-0", Expect::Ok, 0},
        {"0000000000000000000000000000000000000000000000000000000012", Expect::Ok, 12},
        {"2147483647", Expect::Ok, 2147483647},
        {"-2147483648", Expect::Ok, -2147483647 - 1},
        {"2147483648", Expect::Overflow, 0},
        {"-2147483649", Expect::Overflow, 0},
        {"99999999999", Expect::Overflow, 0},
        {"", Expect::Format, 0},
        {" ", Expect::Format, 0},
        {"-", Expect::Format, 0},
        {"- 5", Expect::Format, 0},
        {"5-", Expect::Format, 0},
        {"1.0", Expect::Format, 0},
        {"1,000", Expect::Format, 0},
        {"1e3", Expect::Format, 0},
        {"0x10", Expect::Format, 0},
        {"--1", Expect::Format, 0},
        {"\u0661", Expect::Format, 0},  // only ASCII digits count
    };
    for (const auto& c : cases)
        CheckParse([](const char* t) { return Number::ParseInt32(t, Culture::Invariant()); }, c.text, c.expect,
                   c.value);
}

TEST(CompatNumberParse, IntegerStylesOptIn) {
    const auto& inv = Culture::Invariant();
    // The same text is a FormatError under the default style in the table above; the Number style
    // admits the separator, and below it a trailing sign and a decimal point.
    EXPECT_EQ(Number::ParseInt32("1,000", inv, NumberStyles::Number), 1000);
    EXPECT_EQ(Number::ParseInt32("5-", inv, NumberStyles::Number), -5);
    // Parentheses act as a minus sign, so (5) gives -5.
    EXPECT_EQ(Number::ParseInt32("(5)", inv, NumberStyles::Integer | NumberStyles::AllowParentheses), -5);
    EXPECT_EQ(Number::ParseInt32("12.00", inv, NumberStyles::Number), 12);
    // Non-zero fractional digits are an overflow, as the runtime reports them.
    EXPECT_THROW(Number::ParseInt32("1.5", inv, NumberStyles::Number), OverflowError);
    // The magnitude is one more than the largest int64, so building the positive value first and
    // negating it afterwards would overflow.
    EXPECT_EQ(Number::ParseInt64("-9223372036854775808", inv), std::numeric_limits<std::int64_t>::min());
    // The Try form reports bad text as an empty optional instead of throwing.
    EXPECT_FALSE(Number::TryParseInt32("abc", inv).has_value());
}

// The first row combines sign, separator, fraction and exponent: 1234.5 times 100 is 123450. Group
// sizes are not checked, so "1,,2" gives 12, but a separator before the first digit or after the
// decimal point is a format error. Range errors are one-sided: 1e-400 quietly becomes 0, while
// 1e400 overflows.
TEST(CompatNumberParse, DoubleWithFloatAndThousands) {
    struct Case {
        const char* text;
        Expect expect;
        double value;
    } cases[] = {
        {"  +1,234.5e2 ", Expect::Ok, 123450.0},
        {"1,,2", Expect::Ok, 12.0},
        {"1E-2", Expect::Ok, 0.01},
        {".5", Expect::Ok, 0.5},
        {"5.", Expect::Ok, 5.0},
        {"0.1", Expect::Ok, 0.1},
        {"1e-400", Expect::Ok, 0.0},
        {"Infinity", Expect::Ok, INFINITY},
        {" -Infinity ", Expect::Ok, -INFINITY},
        {"+Infinity", Expect::Ok, INFINITY},
        {"1e400", Expect::Overflow, 0},
        {"1e", Expect::Format, 0},
        {"1e+", Expect::Format, 0},
        {",5", Expect::Format, 0},
        {".", Expect::Format, 0},
        {"1.2.3", Expect::Format, 0},
        {"(5)", Expect::Format, 0},
        {"1,234.5,6", Expect::Format, 0},
        {"infinity", Expect::Format, 0},
        {"", Expect::Format, 0},
    };
    for (const auto& c : cases)
        CheckParse([](const char* t) { return Number::ParseDouble(t, Culture::Invariant()); }, c.text, c.expect,
                   c.value);
    EXPECT_TRUE(std::isnan(Number::ParseDouble("NaN", Culture::Invariant())));
    // -0.0 equals 0.0 in a comparison, so only the sign bit can show that the minus was kept.
    EXPECT_TRUE(std::signbit(Number::ParseDouble("-0.0", Culture::Invariant())));
}

TEST(CompatNumberParse, SingleGoesThroughDouble) {
    const auto& inv = Culture::Invariant();
    EXPECT_EQ(Number::ParseSingle("0.1", inv), 0.1f);
    EXPECT_EQ(Number::ParseSingle("3.4028235e38", inv), 3.4028235e38f);
    // 3.5e38 is an ordinary double but exceeds the largest float, so the range has to be checked
    // after narrowing. Infinity spelled out in the text must still pass that check.
    EXPECT_THROW(Number::ParseSingle("3.5e38", inv), OverflowError);
    EXPECT_TRUE(std::isinf(Number::ParseSingle("Infinity", inv)));
}

// Decimal keeps at most 28 fractional digits here. The 31-digit fraction ends in ...5678901, so
// the cut falls after 5678 and the rest, 901, rounds it up to 5679. Exact halves go to the even
// digit: 1.5 and 2.5 units of the last place both give 2. The largest value is 2^96 - 1, and one
// more overflows.
TEST(CompatNumberParse, DecimalWithNumberStyle) {
    const auto& inv = Culture::Invariant();
    struct Case {
        const char* text;
        Expect expect;
        const char* printed;
    } cases[] = {
        {"1.50", Expect::Ok, "1.50"},
        {" -1,234.5 ", Expect::Ok, "-1234.5"},
        {"7-", Expect::Ok, "-7"},
        {"0.00", Expect::Ok, "0.00"},
        {"79228162514264337593543950335", Expect::Ok, "79228162514264337593543950335"},
        {"0.1234567890123456789012345678901", Expect::Ok, "0.1234567890123456789012345679"},
        {"0.00000000000000000000000000015", Expect::Ok, "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", Expect::Ok, "0.0000000000000000000000000002"},
        {"79228162514264337593543950336", Expect::Overflow, ""},
        {"1e3", Expect::Format, ""},  // the decimal style takes no exponent
        {"abc", Expect::Format, ""},
    };
    for (const auto& c : cases) {
        // Comparing printed text also checks the scale: "1.50" must keep its trailing zero.
        if (c.expect == Expect::Ok) {
            EXPECT_EQ(Number::ParseDecimal(c.text, inv).ToString(inv), c.printed) << c.text;
        } else {
            CheckParse([&](const char* t) { return Number::ParseDecimal(t, inv); }, c.text, c.expect, Decimal());
        }
    }
    // With the Float style the exponent is accepted and printed out in full.
    EXPECT_EQ(Number::ParseDecimal("1.5e3", inv, NumberStyles::Float).ToString(inv), "1500");
}

}  // namespace
