/*
 * Turns numbers into display text (money, shortened large sums, ordinals, Roman numerals) and maps
 * values from one range to another. The money functions meet in CurrencyText, which does the
 * formatting; ToHugeMoneyString first scales the value down and passes a suffix in place of the
 * currency symbol. GenerateHugeMoneySuffixes must have run before amounts of a thousand or more
 * are shortened, because it fills the shared table they are looked up in.
 */
#include "Corvane/Modules/Core/NumberExtensions.h"

#include <array>
#include <charconv>
#include <cmath>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/compat/Culture.h"
#include "engine/compat/IntegerOps.h"
#include "engine/compat/Number.h"

namespace Corvane {
namespace {

struct SuffixTable {
    engine::Dictionary<int, std::string> suffixes;
    bool initialized = false;
};

// std::pow(10, n), remembered for the exponents money texts use; the values are the ones
// std::pow gives, only not recomputed on every call.
double PowerOfTen(int n) {
    constexpr int kLimit = 400;
    // Exponents are shifted by 400 to serve as indexes: -400 sits at 0, 0 at 400 and 400 at 800,
    // hence 801 entries. The table is filled on the first call.
    static const std::array<double, 2 * kLimit + 1> table = [] {
        std::array<double, 2 * kLimit + 1> t{};
        for (int i = -kLimit; i <= kLimit; ++i) t[static_cast<std::size_t>(i + kLimit)] = std::pow(10.0, i);
        return t;
    }();
    if (n < -kLimit || n > kLimit) return std::pow(10.0, n);
    return table[static_cast<std::size_t>(n + kLimit)];
}

SuffixTable& Suffixes() {
    // Built on first use, so it is ready even when another static initialiser asks for it.
    static SuffixTable table;
    return table;
}

std::string CurrencyText(double value, bool isFloat, std::string_view symbol, int decimalCount,
                         NumberExtensions::CurrencySymbolPosition position) {
    // A copy of the current culture's format with the symbol and positive pattern replaced,
    // kept between calls: money labels format every frame.
    thread_local engine::NumberFormatInfo info = engine::Culture::Current();
    // Both fields are overwritten on each call, so nothing carries over from the previous label.
    // Each thread has its own info, so this needs no lock.
    info.currencySymbol.assign(symbol);
    info.currencyPositivePattern = static_cast<int>(position);
    // The text of "{0:C<n>}": a negative count makes it a custom pattern, as it would there.
    char format[16] = {'C'};
    // A count of 2 gives "C2". The longest int text has 11 characters, so it fits behind the "C"
    // in 16 bytes and to_chars cannot run out of room.
    const auto end = std::to_chars(format + 1, format + sizeof format, decimalCount).ptr;
    const std::string_view pattern(format, static_cast<std::size_t>(end - format));
    std::string out;
    // Narrowing gives back the exact float that was widened, so the formatter sees a float and not
    // the extra digits of its double form.
    if (isFloat)
        engine::Number::Append(out, static_cast<float>(value), pattern, info);
    else
        engine::Number::Append(out, value, pattern, info);
    return out;
}

}  // namespace

// Linear and not clamped: mapping 0..10 to 0..100 turns 5 into 50 and 15 into 150. The ends from1
// and to1 must differ, since their distance is the divisor.
float NumberExtensions::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

double NumberExtensions::Remap(double value, double from1, double to1, double from2, double to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

engine::Decimal NumberExtensions::Remap(const engine::Decimal& value, const engine::Decimal& from1,
                                        const engine::Decimal& to1, const engine::Decimal& from2,
                                        const engine::Decimal& to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

int NumberExtensions::Remap(int value, int from1, int to1, int from2, int to2) {
    using namespace engine::unchecked;
    const float a = static_cast<float>(Sub(value, from1));
    const float b = static_cast<float>(Sub(to1, from1));
    const float c = static_cast<float>(Sub(to2, from2));
    const float r = a / b * c + static_cast<float>(from2);
    // In the default rounding mode halves go to the even neighbour: mapping 1 from 0..2 to 0..5
    // gives 2.5 and so 2.
    return engine::FloatToInt(std::nearbyint(static_cast<double>(r)));
}

// The result passes through float, so it is exact only where a float can hold it: 3 to the power
// 17 is 129140163 but comes out as 129140160.
int NumberExtensions::Pow(int i, int p) {
    return engine::FloatToInt(static_cast<double>(Pow(static_cast<float>(i), static_cast<float>(p))));
}

float NumberExtensions::Pow(float f, float p) {
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}

const engine::Dictionary<int, std::string>& NumberExtensions::HugeMoneySuffixes() { return Suffixes().suffixes; }

bool NumberExtensions::HugeMoneySuffixesInitialized() { return Suffixes().initialized; }

void NumberExtensions::GenerateHugeMoneySuffixes() {
    SuffixTable& t = Suffixes();
    if (t.initialized) return;
    t.suffixes.Set(3, "K");
    t.suffixes.Set(6, "M");
    t.suffixes.Set(9, "B");
    t.suffixes.Set(12, "T");
    char first = 'a', second = 'a';
    // Letter pairs advance once per factor of a thousand: 15 is "aa", 18 "ab", 90 "az", 93 "ba",
    // and the last one, 306, is "dt".
    for (int p = 15; p <= 306; p += 3) {
        t.suffixes.Set(p, std::string{first, second});
        if (++second > 'z') {
            second = 'a';
            ++first;
        }
    }
    // Set last, once the table is full; later calls return at the check above.
    t.initialized = true;
}

// Takes the decimal exponent rounded down to a multiple of three, the step of the suffix table.
// For 1234567, log10 is about 6.09, so e is 6; with two decimals the text shows 1.23 and the
// suffix "M".
std::string NumberExtensions::ToHugeMoneyString(double value, int decimalCount) {
    // log10 of 0 or a negative value is not finite; the checked conversion gives INT_MIN there,
    // which takes the plain-number branch.
    int e = engine::FloatToInt(std::floor(std::log10(value) / 3.0) * 3.0);
    // Below a thousand there is no suffix and decimalCount is ignored: 999.9 shows as 999.
    if (e < 3) return ToMoneyString(value, "", 0, CurrencySymbolPosition::NoSpaceAfter);
    if (e >= 307) {
        Debug::LogWarning("[HugeMoney] Arriving at max value. Clamped to 10^306. Expect weird behaviours.");
        e = 306;
    }
    return ToMoneyString(value / PowerOfTen(e), HugeMoneySuffixes().At(e), decimalCount,
                         CurrencySymbolPosition::NoSpaceAfter);
}

std::string NumberExtensions::ToMoneyString(double value, std::string_view currencySymbol, int decimalCount,
                                            CurrencySymbolPosition currencySymbolPosition) {
    const double scale = PowerOfTen(decimalCount);
    // Cuts down instead of rounding to nearest: with two decimals 1.999 becomes 1.99. Negative
    // amounts move away from zero, so -1.001 becomes -1.01.
    value = std::floor(value * scale) / scale;
    return CurrencyText(value, false, currencySymbol, decimalCount, currencySymbolPosition);
}

// Unlike the double overload this does not floor first; the surplus decimals are left to the
// formatter, so the two may show different last digits for the same amount.
std::string NumberExtensions::ToMoneyString(float value, std::string_view currencySymbol, int decimalCount,
                                            CurrencySymbolPosition currencySymbolPosition) {
    return CurrencyText(static_cast<double>(value), true, currencySymbol, decimalCount, currencySymbolPosition);
}

std::string NumberExtensions::ToMoneyString(int value, std::string_view currencySymbol, int decimalCount,
                                            CurrencySymbolPosition currencySymbolPosition) {
    // Above 2^24 a float cannot hold every int, so 16777217 is formatted as 16777216.
    return ToMoneyString(static_cast<float>(value), currencySymbol, decimalCount, currencySymbolPosition);
}

std::string NumberExtensions::ToOrdinalString(int value) {
    std::string text = engine::Number::Format(value, {}, engine::Culture::Current());
    // Remainders keep the value's sign, so a negative number never matches 1, 2 or 3 and takes "th"
    // ("-1th"): ordinals of negatives are not words, and saved texts rely on this form.
    const int hundreds = value % 100;
    // Must come before the last-digit test: 112 leaves 12 and gets "th", while 122 leaves 22,
    // falls through and gets "nd".
    if (hundreds == 11 || hundreds == 12 || hundreds == 13) return text + "th";
    switch (value % 10) {
        case 1: return text + "st";
        case 2: return text + "nd";
        case 3: return text + "rd";
        default: return text + "th";
    }
}

std::string NumberExtensions::ToRoman(int number) {
    // The upper limit follows from the table, whose largest letter is M: 4000 would need four in a
    // row. Zero is accepted and gives an empty text.
    if (number < 0 || number > 3999) throw engine::ArgumentOutOfRangeError("insert value betwheen 1 and 3999");
    static constexpr struct {
        int value;
        const char* letters;
    } kNumerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                     {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string out;
    // Works only because the rows run from large to small and the subtractive pairs have rows of
    // their own: 1994 takes M, CM, XC and IV, giving "MCMXCIV".
    for (const auto& n : kNumerals) {
        while (number >= n.value) {
            out += n.letters;
            number -= n.value;
        }
    }
    return out;
}

}  // namespace Corvane
