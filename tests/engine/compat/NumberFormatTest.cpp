/*
 * Checks number formatting and the composite format strings built on top of it. One table drives
 * the number formats through both the invariant and the current culture, and further tests cover
 * refused specifiers, and alignment, brace escapes and malformed items in StringFormat. Expected
 * texts are UTF-8, so the currency and per mille signs take more than one byte.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "engine/compat/Errors.h"
#include "engine/compat/Number.h"
#include "engine/compat/StringFormat.h"

using namespace engine;

namespace {

// One table row: a value, its format and the expected text. FormatArg lets integers, floats,
// doubles and decimals share the table, and the type matters: the same format can round or fail
// differently for each.
struct FormatCase {
    FormatArg value;
    const char* format;
    const char* invariant;
    const char* current;  // nullptr: same as invariant
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A double is first reduced to 15 significant digits and then rounded with halves away from zero,
// so 2.675 gives 2.68 although its binary value lies slightly below the half. A comma at the end
// of the digit pattern divides by 1000: 1234567 becomes 1234.567 and prints as 1,235. With three
// sections the one for zero is also used when the value rounds to zero, as 0.001 does with two
// decimals.
const FormatCase kCases[] = {
    // Integers: standard formats.
    {1234567, "", "1234567", nullptr},
    {1234567, "N0", "1,234,567", nullptr},
    {-1234567, "N2", "-1,234,567.00", nullptr},
    {42, "D4", "0042", nullptr},
    {-42, "D4", "-0042", nullptr},
    {255, "X", "FF", nullptr},
    {255, "x4", "00ff", nullptr},
    {-1, "X", "FFFFFFFF", nullptr},
    {std::int64_t{-1}, "X", "FFFFFFFFFFFFFFFF", nullptr},
    {12345, "E2", "1.23E+004", nullptr},
    {12345, "G3", "1.23E+04", nullptr},
    {1234, "C2", "\u00A41,234.00", nullptr},
    {-1234, "C2", "(\u00A41,234.00)", "-\u00A41,234.00"},
    {0, "P0", "0 %", nullptr},
    {std::numeric_limits<std::int32_t>::min(), "N0", "-2,147,483,648", nullptr},
    // Integers: custom patterns.
    {7, "0000", "0007", nullptr},
    {-7, "0000", "-0007", nullptr},
    {1234567, "#,##0", "1,234,567", nullptr},
    {1234567, "#,##0,", "1,235", nullptr},
    {0, "#,#", "", nullptr},
    // Doubles: 15 significant digits first, then halves away from zero for the format.
    {2.675, "F2", "2.68", nullptr},
    {1.005, "F2", "1.01", nullptr},
    {0.125, "F2", "0.13", nullptr},
    {-0.125, "F2", "-0.13", nullptr},
    {2.5, "F0", "3", nullptr},
    {-2.5, "F0", "-3", nullptr},
    {0.5, "0", "1", nullptr},
    {123456789012344.5, "", "123456789012345", nullptr},
    {0.1 + 0.2, "", "0.3", nullptr},
    {0.1 + 0.2, "R", "0.30000000000000004", nullptr},
    {1.0 / 3.0, "", "0.333333333333333", nullptr},
    {1e15, "", "1E+15", nullptr},
    {0.0001, "", "0.0001", nullptr},
    {0.00001, "", "1E-05", nullptr},
    {1234.5678, "N2", "1,234.57", nullptr},
    {1234.5678, "E3", "1.235E+003", nullptr},
    {1234.5678, "e", "1.234568e+003", nullptr},
    {1234.5678, "G5", "1234.6", nullptr},
    {0.5, "P", "50.00 %", nullptr},
    {-0.5, "P1", "-50.0 %", nullptr},
    {1234.5, "C", "\u00A41,234.50", nullptr},
    {-1234.5, "C0", "(\u00A41,235)", "-\u00A41,235"},
    // Zero and values rounding to zero print without a sign.
    {-0.0, "", "0", nullptr},
    {-0.001, "F2", "0.00", nullptr},
    {-0.001, "0.##", "0", nullptr},
    {-0.001, "C2", "\u00A40.00", nullptr},
    // Doubles: custom patterns.
    {1.5, "#.0s", "1.5s", nullptr},
    {0.25, "#.0s", ".3s", nullptr},
    {3.14159265, "0.#######", "3.1415927", nullptr},
    {3.0, "0.##", "3", nullptr},
    {3.456, "0.##", "3.46", nullptr},
    {5.0, "00", "05", nullptr},
    {-1234.5, "#,##0.00;(#,##0.00);zero", "(1,234.50)", nullptr},
    {0.0, "#,##0.00;(#,##0.00);zero", "zero", nullptr},
    {0.001, "#,##0.00;(#,##0.00);zero", "zero", nullptr},
    {12345.678, "0.0E+00", "1.2E+04", nullptr},
    {0.00012, "0.00e0", "1.20e-4", nullptr},
    {0.1234, "0.0%", "12.3%", nullptr},
    {0.1234, "0.0\u2030", "123.4\u2030", nullptr},
    {1234.5, "'#'0", "#1235", nullptr},
    {1234.5, "\\#0", "#1235", nullptr},
    // Special values print the culture's symbols whatever the format.
    {kNaN, "F2", "NaN", nullptr},
    {kInf, "N", "Infinity", nullptr},
    {-kInf, "0.00", "-Infinity", nullptr},
    // Floats: 7 significant digits (9 for R).
    {0.1f, "", "0.1", nullptr},
    {16777217.0f, "", "1.677722E+07", nullptr},
    {1.0f / 3.0f, "", "0.3333333", nullptr},
    {1.0f / 3.0f, "R", "0.333333343", nullptr},
    {2.675f, "F2", "2.68", nullptr},
    {100.5f, "F0", "101", nullptr},
    // Decimals keep their digits.
    {Number::ParseDecimal("1.50", Culture::Invariant()), "", "1.50", nullptr},
    {Number::ParseDecimal("-0.00", Culture::Invariant()), "", "0.00", nullptr},
    {Number::ParseDecimal("2.345", Culture::Invariant()), "F2", "2.35", nullptr},
    {Number::ParseDecimal("1234567.891", Culture::Invariant()), "N1", "1,234,567.9", nullptr},
    {Number::ParseDecimal("-2.5", Culture::Invariant()), "0", "-3", nullptr},
};

TEST(CompatNumberFormat, TableInBothCultures) {
    for (const auto& c : kCases) {
        // Each row runs in both cultures, so a row without its own current text also proves that
        // the two agree.
        for (const bool current : {false, true}) {
            const auto& info = current ? Culture::Current() : Culture::Invariant();
            const char* expected = current && c.current ? c.current : c.invariant;
            // AppendTo adds to the text it is given, so each check starts with an empty string.
            std::string text;
            c.value.AppendTo(text, c.format, info);
            EXPECT_EQ(text, expected) << "format \"" << c.format << "\" current=" << current << " (expected "
                                      << c.invariant << ")";
        }
    }
}

TEST(CompatNumberFormat, BadSpecifiersRaiseFormatError) {
    const auto& inv = Culture::Invariant();
    // "D" and "X" need an integer, and "R" needs a float or double, so the same letter can be
    // valid for one type and an error for another.
    EXPECT_THROW(Number::Format(1.0, "D", inv), FormatError);
    EXPECT_THROW(Number::Format(1.0, "X", inv), FormatError);
    EXPECT_THROW(Number::Format(1, "R", inv), FormatError);
    EXPECT_THROW(Number::Format(1, "Z2", inv), FormatError);
    EXPECT_THROW(Number::Format(Decimal(1), "R", inv), FormatError);
    EXPECT_THROW(Number::Format(Decimal(1), "X", inv), FormatError);
    // A letter with more than two digits is a custom pattern, printed literally.
    EXPECT_EQ(Number::Format(5.0, "F123", inv), "F123");
}

TEST(CompatStringFormat, ItemsAlignmentAndEscapes) {
    const auto& cur = Culture::Current();
    EXPECT_EQ(StringFormat(cur, "{0}", 5), "5");
    EXPECT_EQ(StringFormat(cur, "{0:F1}", 2.25), "2.3");
    EXPECT_EQ(StringFormat(cur, "{0:C2}", -3.5), "-\u00A43.50");
    // An argument may be used by several items, each with its own format.
    EXPECT_EQ(StringFormat(cur, "{0:D4}|{0:N0}|{1:0.0}", 42, 1234.56), "0042|42|1234.6");
    // The value is formatted first and padded afterwards: 1.25 becomes "1.3" and then fills 4
    // places. A positive width aligns right and a negative one left.
    EXPECT_EQ(StringFormat(cur, "[{0,5}][{1,-5}][{2, 4:F1}]", 42, "ab", 1.25), "[   42][ab   ][ 1.3]");
    // Doubled braces print one brace, so the three in a row are an escaped brace followed by the
    // start of an item.
    EXPECT_EQ(StringFormat(cur, "{{{0}}} {1} {2} {3}", 1, true, 'x', "\u00E9t\u00E9"), "{1} True x \u00E9t\u00E9");
    // Items may come in any order, and a colon with nothing after it means the default format.
    EXPECT_EQ(StringFormat(cur, "{1} {0:}", "a", "b"), "b a");
    EXPECT_EQ(StringFormat(cur, "{0,3}|", "\u00E9"), "  \u00E9|");  // width counts characters, not bytes
}

TEST(CompatStringFormat, MalformedTextRaisesFormatError) {
    const auto& inv = Culture::Invariant();
    // These are unclosed or stray braces, an index or width that is no number, and finally an
    // index beyond the single argument passed, which raises the same error as bad syntax.
    for (const char* bad : {"{0", "{", "}", "a}b", "{a}", "{0,x}", "{0:F2", "{0,-}", "{1}"})
        EXPECT_THROW(StringFormat(inv, bad, 1), FormatError) << bad;
}

}  // namespace
