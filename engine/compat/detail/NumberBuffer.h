#pragma once
// The digit buffer between values and text, in the runtime's layout: significant digits
// without leading zeros, and a decimal point position. Formatting rounds in this buffer
// (halves away from zero), which is where the runtime's midpoint behaviour comes from.
#include <cstdint>

namespace engine {
class Decimal;
}

namespace engine::detail {

enum class NumberKind : std::uint8_t { Integer, Floating, Decimal };
enum class NumberSpecial : std::uint8_t { None, NaN, Infinity };

struct NumberBuffer {
    static constexpr int kMaxDigits = 50;

    // value = 0.digits × 10^scale; an empty digit string is zero.
    char digits[kMaxDigits + 1] = {};
    int scale = 0;
    int precision = 0;  // digits the source type carries (15 double, 7 float, 29 decimal, ...)
    bool sign = false;
    NumberKind kind = NumberKind::Integer;
    NumberSpecial special = NumberSpecial::None;
    // Parsing only: a non-zero digit was seen after the buffer filled up.
    bool droppedNonZero = false;

    int DigitCount() const;
};

// Rounds to pos digits, halves away from zero; a result of zero clears the sign.
void RoundNumber(NumberBuffer& number, int pos);

// The value's digits at the given significant-digit precision, exact halves away from zero.
void DoubleToNumber(double value, int precision, NumberBuffer& number);
// precision is the type's digit count (10 for 32-bit, 19 and 20 for 64-bit integers).
void Int64ToNumber(std::int64_t value, int precision, NumberBuffer& number);
void UInt64ToNumber(std::uint64_t value, int precision, NumberBuffer& number, bool negative = false);
void DecimalToNumber(const Decimal& value, NumberBuffer& number);

// Back to values. The double is correctly rounded; the others return false on overflow.
double NumberToDouble(const NumberBuffer& number);
bool NumberToDecimal(const NumberBuffer& number, Decimal& value);

}  // namespace engine::detail
