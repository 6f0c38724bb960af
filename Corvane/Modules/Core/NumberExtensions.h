#pragma once
// Range mapping, powers and number texts: money with magnitude suffixes, ordinals, roman
// numerals. Money texts use the current culture's number format.
#include <string>
#include <string_view>

#include "engine/compat/Decimal.h"
#include "engine/compat/Dictionary.h"

namespace Corvane {

class NumberExtensions {
public:
    // Used directly as the currency format's positive pattern.
    enum class CurrencySymbolPosition { NoSpaceBefore = 0, NoSpaceAfter = 1, SpaceBefore = 2, SpaceAfter = 3 };

    // ((value - from1) / (to1 - from1)) * (to2 - from2) + from2, unclamped, in the argument's
    // precision and in that order.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    static double Remap(double value, double from1, double to1, double from2, double to2);
    static engine::Decimal Remap(const engine::Decimal& value, const engine::Decimal& from1, const engine::Decimal& to1,
                                 const engine::Decimal& from2, const engine::Decimal& to2);
    // Integer differences, then single precision, rounded half to even: Remap(1, 0, 4, 0, 2) == 0.
    static int Remap(int value, int from1, int to1, int from2, int to2);

    // The single-precision power, truncated toward zero (INT_MIN when it does not fit).
    static int Pow(int i, int p);
    static float Pow(float f, float p);

    // Powers of ten (3, 6, ..., 306) to suffixes: K, M, B, T, then aa, ab, ... dt.
    static const engine::Dictionary<int, std::string>& HugeMoneySuffixes();
    static bool HugeMoneySuffixesInitialized();
    // Builds the table once; later calls do nothing.
    static void GenerateHugeMoneySuffixes();

    // The value scaled to its power of ten in steps of three, with that power's suffix:
    // 1234567 with one decimal gives "1.2M". Below 1000 (and for 0, negatives and NaN) the plain
    // number without decimals. The table must have been generated (KeyNotFoundError otherwise).
    static std::string ToHugeMoneyString(double value, int decimalCount);

    // Currency text with the given symbol and position. The double form first truncates to the
    // decimals (1.999 with 2 shows 1.99); the float form rounds (2.00); the int form goes
    // through float, so values above 2^24 show rounded.
    static std::string ToMoneyString(double value, std::string_view currencySymbol, int decimalCount,
                                     CurrencySymbolPosition currencySymbolPosition);
    static std::string ToMoneyString(float value, std::string_view currencySymbol, int decimalCount,
                                     CurrencySymbolPosition currencySymbolPosition);
    static std::string ToMoneyString(int value, std::string_view currencySymbol, int decimalCount,
                                     CurrencySymbolPosition currencySymbolPosition);

    // 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st; negative values always take "th".
    static std::string ToOrdinalString(int value);
    // 0 gives ""; below 0 or above 3999 raises ArgumentOutOfRangeError.
    static std::string ToRoman(int number);
};

}  // namespace Corvane
