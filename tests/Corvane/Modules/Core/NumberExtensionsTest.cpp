#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "Corvane/Modules/Core/NumberExtensions.h"
#include "engine/compat/Errors.h"
#include "engine/compat/Number.h"

using Corvane::NumberExtensions;
using Position = NumberExtensions::CurrencySymbolPosition;

namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();

engine::Decimal D(const char* text) { return engine::Number::ParseDecimal(text, engine::Culture::Invariant()); }

TEST(NumberExtensions, Remap) {
    EXPECT_EQ(NumberExtensions::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_EQ(NumberExtensions::Remap(15.0f, 0.0f, 10.0f, 100.0f, 200.0f), 250.0f);
    EXPECT_EQ(NumberExtensions::Remap(0.3f, 0.1f, 0.7f, -1.0f, 1.0f), (0.3f - 0.1f) / (0.7f - 0.1f) * 2.0f + -1.0f);
    EXPECT_EQ(NumberExtensions::Remap(15.0, 0.0, 10.0, 100.0, 200.0), 250.0);
    // Integer form: halves to even.
    const struct { int value, expected; } ints[] = {{1, 0}, {2, 1}, {3, 2}, {5, 2}, {-1, 0}, {-3, -2}};
    for (const auto& c : ints) EXPECT_EQ(NumberExtensions::Remap(c.value, 0, 4, 0, 2), c.expected) << c.value;
    EXPECT_EQ(NumberExtensions::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_EQ(NumberExtensions::Remap(1, 0, 0, 0, 2), kIntMin);  // a zero range divides by zero
    EXPECT_EQ(NumberExtensions::Remap(D("1"), D("0"), D("3"), D("0"), D("1")).ToString(engine::Culture::Invariant()),
              "0.3333333333333333333333333333");
    EXPECT_EQ(NumberExtensions::Remap(D("5"), D("0"), D("10"), D("100"), D("200")), D("150"));
}

TEST(NumberExtensions, Pow) {
    EXPECT_EQ(NumberExtensions::Pow(2, 10), 1024);
    EXPECT_EQ(NumberExtensions::Pow(2, -1), 0);
    EXPECT_EQ(NumberExtensions::Pow(-3, 3), -27);
    EXPECT_EQ(NumberExtensions::Pow(10, 10), kIntMin);
    EXPECT_EQ(NumberExtensions::Pow(2.0f, 0.5f), 1.4142135f);
}

TEST(NumberExtensions, HugeMoneySuffixTable) {
    NumberExtensions::GenerateHugeMoneySuffixes();
    NumberExtensions::GenerateHugeMoneySuffixes();
    EXPECT_TRUE(NumberExtensions::HugeMoneySuffixesInitialized());
    const auto& table = NumberExtensions::HugeMoneySuffixes();
    EXPECT_EQ(table.Count(), 102u);
    const std::pair<int, const char*> entries[] = {{3, "K"},    {6, "M"},    {9, "B"},   {12, "T"},
                                                   {15, "aa"},  {18, "ab"},  {90, "az"}, {93, "ba"},
                                                   {171, "ca"}, {249, "da"}, {306, "dt"}};
    for (const auto& [power, suffix] : entries) EXPECT_EQ(table.At(power), suffix) << power;
    EXPECT_EQ(table.Keys().front(), 3);
    EXPECT_EQ(table.Keys().back(), 306);
}

TEST(NumberExtensions, HugeMoneyStrings) {
    NumberExtensions::GenerateHugeMoneySuffixes();
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {999, 2, "999"},
        {999.9, 2, "999"},  // plain numbers are truncated too
        {1000, 2, "1.00K"},
        {1234567, 1, "1.2M"},
        {999999.999, 2, "999.99K"},
        {2.5e9, 0, "2B"},
        {1e15, 2, "1.00aa"},
        {DBL_MAX, 2, "179.76dt"},
        {0, 2, "0"},
        {-5, 2, "-5"},
        {-2500, 2, "-2,500"},
        {std::nan(""), 2, "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberExtensions::ToHugeMoneyString(c.value, c.decimals), c.expected) << c.value;
}

TEST(NumberExtensions, MoneyStringsTruncateDoublesAndRoundFloats) {
    EXPECT_EQ(NumberExtensions::ToMoneyString(1.999, "$", 2, Position::NoSpaceBefore), "$1.99");
    EXPECT_EQ(NumberExtensions::ToMoneyString(1.999f, "$", 2, Position::NoSpaceBefore), "$2.00");
    EXPECT_EQ(NumberExtensions::ToMoneyString(1.999, "$", 2, Position::SpaceBefore), "$ 1.99");
    EXPECT_EQ(NumberExtensions::ToMoneyString(1.999, "$", 2, Position::NoSpaceAfter), "1.99$");
    EXPECT_EQ(NumberExtensions::ToMoneyString(1.999, "$", 2, Position::SpaceAfter), "1.99 $");
    EXPECT_EQ(NumberExtensions::ToMoneyString(-1.234, "\u20AC", 2, Position::NoSpaceBefore), "-\u20AC1.24");
    EXPECT_EQ(NumberExtensions::ToMoneyString(1234567.0, "", 0, Position::NoSpaceAfter), "1,234,567");
    // The int form goes through float, which prints 7 significant digits.
    EXPECT_EQ(NumberExtensions::ToMoneyString(16777217, "", 0, Position::NoSpaceAfter), "16,777,220");
    EXPECT_EQ(NumberExtensions::ToMoneyString(5, "", 1, Position::NoSpaceAfter), "5.0");
}

TEST(NumberExtensions, OrdinalsAndRomanNumerals) {
    const std::pair<int, const char*> ordinals[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},     {11, "11th"}, {12, "12th"}, {13, "13th"},
        {21, "21st"}, {22, "22nd"}, {111, "111th"}, {112, "112th"}, {0, "0th"},   {-1, "-1th"}, {-22, "-22th"}};
    for (const auto& [value, text] : ordinals) EXPECT_EQ(NumberExtensions::ToOrdinalString(value), text);

    EXPECT_EQ(NumberExtensions::ToRoman(1994), "MCMXCIV");
    EXPECT_EQ(NumberExtensions::ToRoman(3999), "MMMCMXCIX");
    EXPECT_EQ(NumberExtensions::ToRoman(4), "IV");
    EXPECT_EQ(NumberExtensions::ToRoman(0), "");
    for (int bad : {4000, -1}) {
        try {
            NumberExtensions::ToRoman(bad);
            ADD_FAILURE() << bad;
        } catch (const engine::ArgumentOutOfRangeError& e) {
            EXPECT_STREQ(e.what(), "insert value betwheen 1 and 3999");
        }
    }
}

}  // namespace
