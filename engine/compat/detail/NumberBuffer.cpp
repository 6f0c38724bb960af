#include "engine/compat/detail/NumberBuffer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/compat/Decimal.h"
#include "engine/compat/detail/WideUInt.h"

namespace engine::detail {
namespace {

constexpr u128 kMax96 = (static_cast<u128>(1) << 96) - 1;
// The largest mantissa that can take one more digit: 10 * kTenth + 5 == 2^96 - 1.
constexpr u128 kTenth = kMax96 / 10;

// Splits the output of to_chars(scientific) into its digits and decimal exponent.
int SplitScientific(const char* begin, const char* end, char* digits, int maxDigits, int& exponent) {
    int count = 0;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') continue;
        if (count < maxDigits) digits[count++] = *p;
    }
    exponent = 0;
    if (p != end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    return count;
}

// Compares |value| with the halfway point between two numbers of `precision` significant
// digits (-1 below, 0 exactly on it, 1 above), from its exact decimal expansion. Only asked when
// the correctly rounded digits beyond the precision read "50", which is rare.
int CompareWithHalf(double magnitude, int precision) {
    // 767 significant digits hold the exact decimal expansion of any double.
    std::array<char, 800> text;
    const auto r = std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::scientific, 766);
    std::array<char, 770> digits;
    int exponent = 0;
    const int count = SplitScientific(text.data(), r.ptr, digits.data(), static_cast<int>(digits.size()), exponent);
    if (count <= precision) return -1;
    const char first = digits[static_cast<std::size_t>(precision)];
    if (first != '5') return first > '5' ? 1 : -1;
    for (int i = precision + 1; i < count; ++i)
        if (digits[static_cast<std::size_t>(i)] != '0') return 1;
    return 0;
}

void SetDigits(NumberBuffer& number, const char* digits, int count) {
    while (count > 0 && digits[count - 1] == '0') --count;
    std::memcpy(number.digits, digits, static_cast<std::size_t>(count));
    number.digits[count] = 0;
}

}  // namespace

int NumberBuffer::DigitCount() const { return static_cast<int>(std::strlen(digits)); }

void RoundNumber(NumberBuffer& number, int pos) {
    char* dig = number.digits;
    int i = 0;
    while (i < pos && dig[i] != 0) ++i;
    if (i == pos && pos >= 0 && dig[i] >= '5') {
        while (i > 0 && dig[i - 1] == '9') --i;
        if (i > 0) {
            ++dig[i - 1];
        } else {
            ++number.scale;
            dig[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && dig[i - 1] == '0') --i;
    }
    if (i == 0) {
        number.scale = 0;
        number.sign = false;
    }
    dig[i] = 0;
}

namespace {

// The largest precision for which the shortest round-trip digits of a double, when there are
// no more of them, are also its correctly rounded digits: the value lies within half a unit of
// its last binary digit (2^-53 relative) of them, below a ninth of a step of a 15-digit grid,
// so neither rounding nor a tie can arise. Not so at 17 digits, nor for subnormal values,
// whose binary digits are fewer.
constexpr int kShortestSafePrecision = 15;

// The fast path for most values: the shortest digits, when they fit the precision.
bool TryShortest(double magnitude, int precision, NumberBuffer& number) {
    if (precision > kShortestSafePrecision || magnitude < std::numeric_limits<double>::min()) return false;
    char text[48];
    const auto r = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    char digits[24];
    int exponent = 0;
    const int count = SplitScientific(text, r.ptr, digits, static_cast<int>(sizeof digits), exponent);
    if (count > precision) return false;
    SetDigits(number, digits, count);
    number.scale = exponent + 1;
    return true;
}

// NaN, infinities and zero; false for finite non-zero values.
bool SetSpecial(double value, int precision, NumberBuffer& number) {
    number = NumberBuffer{};
    number.kind = NumberKind::Floating;
    number.precision = precision;
    if (std::isnan(value)) {
        number.special = NumberSpecial::NaN;
        return true;
    }
    number.sign = std::signbit(value);
    if (std::isinf(value)) {
        number.special = NumberSpecial::Infinity;
        return true;
    }
    if (value == 0.0) {
        number.sign = false;
        return true;
    }
    return false;
}

void RoundedDigits(double magnitude, int precision, NumberBuffer& number) {
    // Two digits more than asked, correctly rounded: they decide the rounding unless they read
    // exactly "50", where only the exact expansion tells a true half from a near one.
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, precision + 1);
    char digits[NumberBuffer::kMaxDigits + 2];
    int exponent = 0;
    SplitScientific(text, r.ptr, digits, precision + 2, exponent);
    const char t0 = digits[precision], t1 = digits[precision + 1];
    bool up = t0 >= '5';
    if (t0 == '5' && t1 == '0') up = CompareWithHalf(magnitude, precision) >= 0;
    if (up) {
        int i = precision - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    SetDigits(number, digits, precision);
    number.scale = exponent + 1;
}

}  // namespace

void DoubleToNumber(double value, int precision, NumberBuffer& number) {
    if (SetSpecial(value, precision, number)) return;
    const double magnitude = std::fabs(value);
    if (!TryShortest(magnitude, precision, number)) RoundedDigits(magnitude, precision, number);
}

void UInt64ToNumber(std::uint64_t value, int precision, NumberBuffer& number, bool negative) {
    number = NumberBuffer{};
    number.kind = NumberKind::Integer;
    number.precision = precision;
    char text[24];
    const auto r = std::to_chars(text, text + sizeof text, value);
    int count = static_cast<int>(r.ptr - text);
    if (value == 0) count = 0;
    std::memcpy(number.digits, text, static_cast<std::size_t>(count));
    number.digits[count] = 0;
    number.scale = count;
    number.sign = negative && value != 0;
}

void Int64ToNumber(std::int64_t value, int precision, NumberBuffer& number) {
    const std::uint64_t magnitude =
        value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    UInt64ToNumber(magnitude, precision, number, value < 0);
}

void DecimalToNumber(const Decimal& value, NumberBuffer& number) {
    number = NumberBuffer{};
    number.kind = NumberKind::Decimal;
    number.precision = 29;
    char text[40];
    int count = 0;
    for (u128 m = value.Mantissa(); m != 0; m /= 10) text[count++] = static_cast<char>('0' + static_cast<int>(m % 10));
    std::reverse(text, text + count);
    std::memcpy(number.digits, text, static_cast<std::size_t>(count));
    number.digits[count] = 0;
    number.scale = count - value.Scale();
    number.sign = value.IsNegative();
}

double NumberToDouble(const NumberBuffer& number) {
    const int count = number.DigitCount();
    if (count == 0) return number.sign ? -0.0 : 0.0;
    char text[NumberBuffer::kMaxDigits + 16];
    std::memcpy(text, number.digits, static_cast<std::size_t>(count));
    char* p = text + count;
    *p++ = 'e';
    p = std::to_chars(p, text + sizeof text, number.scale - count).ptr;
    double value = 0.0;
    const auto r = std::from_chars(text, p, value);
    if (r.ec == std::errc::result_out_of_range)
        value = number.scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return number.sign ? -value : value;
}

bool NumberToDecimal(const NumberBuffer& number, Decimal& value) {
    const char* p = number.digits;
    int e = number.scale;
    if (*p == 0) {
        // Zero keeps the scale its text gave it ("0.00"), as far as the type allows.
        value = Decimal::FromParts(0, std::clamp(-e, 0, Decimal::kMaxScale), false);
        return true;
    }
    if (e > 29) return false;
    u128 m = 0;
    while ((e > 0 || (*p != 0 && e > -Decimal::kMaxScale)) && (m < kTenth || (m == kTenth && *p <= '5'))) {
        m *= 10;
        if (*p != 0) m += static_cast<unsigned>(*p++ - '0');
        --e;
    }
    if (*p >= '5') {
        bool round = true;
        if (*p == '5' && (m & 1) == 0 && !number.droppedNonZero) {
            // An exact half rounds to even.
            const char* q = p + 1;
            while (*q == '0') ++q;
            if (*q == 0) round = false;
        }
        if (round) {
            ++m;
            if (m > kMax96) {
                m = kTenth + 1;
                ++e;
            }
        }
    }
    if (e > 0) return false;
    if (e <= -29) {
        value = Decimal::FromParts(0, Decimal::kMaxScale, false);
    } else {
        value = Decimal::FromParts(m, -e, number.sign && m != 0);
    }
    return true;
}

}  // namespace engine::detail
