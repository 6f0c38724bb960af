/*
 * Does decimal arithmetic and conversion with integer operations on the mantissas. Addition,
 * subtraction and multiplication build an exact wide result first and then pass it to one rounding
 * step that brings it back to 96 bits; division produces its quotient digit by digit and rounds by
 * the remainder. Arithmetic results are finally built through FromParts, which enforces the
 * mantissa and scale limits that the table lookup and power computation in the conversions depend
 * on. Conversion from floating point goes through a digit buffer, and text output is left to
 * Number.
 */
#include "engine/compat/Decimal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/compat/Errors.h"
#include "engine/compat/Number.h"
#include "engine/compat/detail/NumberBuffer.h"
#include "engine/compat/detail/WideUInt.h"

namespace engine {
namespace {

using detail::u128;
using detail::WideUInt;

constexpr u128 kMax96 = (static_cast<u128>(1) << 96) - 1;
constexpr const char* kOverflow = "Value was either too large or too small for a Decimal.";

// Callers pass a scale of at most 28, and 10^28 fits easily in 128 bits.
u128 Pow10(int n) {
    u128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// Multiplies by 10^digits, nine digits at a time because 10^9 is the largest power of ten below
// 2^32. For 20 digits that is two large steps and two single ones.
void ScaleUp(WideUInt& v, int digits) {
    for (; digits >= 9; digits -= 9) v.MulSmall(1000000000u);
    for (; digits > 0; --digits) v.MulSmall(10u);
}

// Fits a wide result into 96 bits and scale <= 28 by dropping digits, rounding half to even.
Decimal Rounded(WideUInt v, int scale, bool negative) {
    // last is the digit dropped most recently, sticky tells whether any digit dropped before it
    // was non-zero. Together they place the dropped part below, at or above one half, so rounding
    // happens once at the end. Dropping two digits, 250 gives 2 (a tie, 2 is even), 350 gives 4
    // and 251 gives 3.
    unsigned last = 0;
    bool sticky = false;
    while (scale > Decimal::kMaxScale || !v.FitsIn96()) {
        // At scale 0 only integer digits remain, and dropping one would change the magnitude.
        if (scale == 0) throw OverflowError(kOverflow);
        // Must run before last is overwritten, or the earlier digit is lost to the tie test.
        sticky = sticky || last != 0;
        last = v.DivSmall(10);
        --scale;
    }
    if (last > 5 || (last == 5 && (sticky || v.IsOdd()))) {
        v.Increment();
        if (!v.FitsIn96()) {
            // Only 2^96 itself gets here; 2^96 / 10 leaves 6, so it rounds up.
            if (scale == 0) throw OverflowError(kOverflow);
            v.DivSmall(10);
            v.Increment();
            --scale;
        }
    }
    const u128 m = v.Low128();
    return Decimal::FromParts(m, scale, negative && m != 0);
}

// The signs come in separately so that subtraction can reuse this with b's sign flipped. Both
// mantissas are brought to the larger scale: 1.5 + 0.25 becomes 150 + 25 = 175 at scale 2. An
// aligned mantissa can need about 190 bits, hence the wide type.
Decimal AddSigned(const Decimal& a, bool negA, const Decimal& b, bool negB) {
    const int scale = std::max(a.Scale(), b.Scale());
    WideUInt x(a.Mantissa()), y(b.Mantissa());
    ScaleUp(x, scale - a.Scale());
    ScaleUp(y, scale - b.Scale());
    if (negA == negB) {
        x.Add(y);
        return Rounded(x, scale, negA);
    }
    // With opposite signs the smaller magnitude is taken from the larger, as the type is unsigned,
    // and the larger one's sign wins: 1.5 - 2.25 is 225 - 150 = 75, giving -0.75.
    if (WideUInt::Compare(x, y) >= 0) {
        x.Sub(y);
        return Rounded(x, scale, negA);
    }
    y.Sub(x);
    return Rounded(y, scale, negB);
}

}  // namespace

Decimal::Decimal(std::int32_t value) : Decimal(static_cast<std::int64_t>(value)) {}
// Negates in unsigned arithmetic, so the smallest int64 yields 2^63 without signed overflow.
Decimal::Decimal(std::int64_t value)
    : m_mantissa(value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value)),
      m_negative(value < 0) {}
Decimal::Decimal(std::uint32_t value) : m_mantissa(value) {}
Decimal::Decimal(std::uint64_t value) : m_mantissa(value) {}

// The sign is stored as given, even with a zero mantissa, so code that reads m_negative has to
// allow for a negative zero.
Decimal Decimal::FromParts(unsigned __int128 mantissa, int scale, bool negative) {
    if (mantissa > kMax96) throw ArgumentError("Decimal mantissa exceeds 96 bits.");
    if (scale < 0 || scale > kMaxScale)
        throw ArgumentError("Decimal's scale value must be between 0 and 28, inclusive.");
    Decimal d;
    d.m_mantissa = mantissa;
    d.m_scale = static_cast<std::uint8_t>(scale);
    d.m_negative = negative;
    return d;
}

Decimal Decimal::FromBits(const Bits& bits) {
    const auto flags = static_cast<std::uint32_t>(bits.flags);
    const int scale = static_cast<int>((flags >> 16) & 0xFFu);
    // The mask covers bits 0-15 and 24-30, everything except the sign and the scale.
    if ((flags & 0x7F00FFFFu) != 0 || scale > kMaxScale)
        throw ArgumentError(
            "Decimal byte array constructor requires an array of length four containing valid decimal bytes.");
    // Each word goes through uint32 first; widening a negative int directly would fill the higher
    // words with ones.
    const u128 m = (static_cast<u128>(static_cast<std::uint32_t>(bits.hi)) << 64) |
                   (static_cast<u128>(static_cast<std::uint32_t>(bits.mid)) << 32) |
                   static_cast<std::uint32_t>(bits.lo);
    return FromParts(m, scale, (flags & 0x80000000u) != 0);
}

// The inverse of FromBits: -1.5 gives lo 15 and flags 0x80010000.
Decimal::Bits Decimal::GetBits() const {
    Bits b;
    b.lo = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_mantissa));
    b.mid = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_mantissa >> 32));
    b.hi = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_mantissa >> 64));
    b.flags = static_cast<std::int32_t>((m_negative ? 0x80000000u : 0u) | (static_cast<std::uint32_t>(m_scale) << 16));
    return b;
}

Decimal Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) throw OverflowError(kOverflow);
    detail::NumberBuffer number;
    detail::DoubleToNumber(value, 15, number);
    number.kind = detail::NumberKind::Decimal;
    Decimal d;
    if (!detail::NumberToDecimal(number, d)) throw OverflowError(kOverflow);
    // Any zero result, including one from -0.0, becomes the default value with no sign and scale
    // 0.
    return d.IsZero() ? Decimal() : d;
}

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) throw OverflowError(kOverflow);
    detail::NumberBuffer number;
    detail::DoubleToNumber(static_cast<double>(value), 7, number);
    number.kind = detail::NumberKind::Decimal;
    Decimal d;
    if (!detail::NumberToDecimal(number, d)) throw OverflowError(kOverflow);
    return d.IsZero() ? Decimal() : d;
}

Decimal Decimal::MaxValue() { return FromParts(kMax96, 0, false); }
Decimal Decimal::MinValue() { return FromParts(kMax96, 0, true); }

double Decimal::ToDouble() const {
    // The runtime's conversion: the two halves of the mantissa, then one division.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                        1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};
    const double lo64 = static_cast<double>(static_cast<std::uint64_t>(m_mantissa));
    const double hi32 = static_cast<double>(static_cast<std::uint32_t>(m_mantissa >> 64));
    // 18446744073709551616 is 2^64, the weight of the mantissa's upper 32 bits. The table has 29
    // entries, one for each allowed scale.
    const double v = (lo64 + hi32 * 18446744073709551616.0) / kPow10[m_scale];
    return m_negative ? -v : v;
}

std::int64_t Decimal::ToInt64() const {
    const u128 whole = m_mantissa / Pow10(m_scale);
    // Negative values may reach one further, to 2^63. That magnitude has no positive int64, so the
    // negation below is done in unsigned arithmetic.
    const u128 limit = static_cast<u128>(std::numeric_limits<std::int64_t>::max()) + (m_negative ? 1 : 0);
    if (whole > limit) throw OverflowError("Value was either too large or too small for an Int64.");
    const auto bits = static_cast<std::uint64_t>(whole);
    return static_cast<std::int64_t>(m_negative ? 0u - bits : bits);
}

std::int32_t Decimal::ToInt32() const {
    const u128 whole = m_mantissa / Pow10(m_scale);
    const u128 limit = static_cast<u128>(std::numeric_limits<std::int32_t>::max()) + (m_negative ? 1 : 0);
    if (whole > limit) throw OverflowError("Value was either too large or too small for an Int32.");
    const auto bits = static_cast<std::uint32_t>(whole);
    return static_cast<std::int32_t>(m_negative ? 0u - bits : bits);
}

std::string Decimal::ToString(const NumberFormatInfo& info) const { return Number::Format(*this, {}, info); }
std::string Decimal::ToString(std::string_view format, const NumberFormatInfo& info) const {
    return Number::Format(*this, format, info);
}

Decimal operator+(const Decimal& a, const Decimal& b) { return AddSigned(a, a.m_negative, b, b.m_negative); }
Decimal operator-(const Decimal& a, const Decimal& b) { return AddSigned(a, a.m_negative, b, !b.m_negative); }

Decimal operator-(const Decimal& a) {
    Decimal r = a;
    // Negating zero gives a zero without a sign.
    r.m_negative = !a.m_negative && a.m_mantissa != 0;
    return r;
}

// The scales add up, to 56 at most, and Rounded brings them back within 28: 1.5 * 1.5 is 225 at
// scale 2.
Decimal operator*(const Decimal& a, const Decimal& b) {
    return Rounded(WideUInt::Product(a.m_mantissa, b.m_mantissa), a.m_scale + b.m_scale, a.m_negative != b.m_negative);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.m_mantissa == 0) throw DivideByZeroError();
    const u128 divisor = b.m_mantissa;
    // Can be negative, and then digits must be produced until it reaches 0. For 1 / 0.5 it starts
    // at -1 with quotient 0 and remainder 1; one digit gives 10 / 5 = 2 at scale 0.
    int scale = a.m_scale - b.m_scale;
    u128 q = a.m_mantissa / divisor;
    u128 r = a.m_mantissa % divisor;
    // One more quotient digit; false when it no longer fits 96 bits.
    auto nextDigit = [&]() {
        // The remainder is below the divisor and so below 2^96, which leaves room for the factor
        // 10 in 128 bits.
        const u128 r10 = r * 10;
        const u128 nq = q * 10 + r10 / divisor;
        // Leaves q, r and scale untouched, so the rounding below still sees a matching quotient
        // and remainder.
        if (nq > kMax96) return false;
        q = nq;
        r = r10 % divisor;
        ++scale;
        return true;
    };
    while (scale < 0)
        if (!nextDigit()) throw OverflowError(kOverflow);
    // Stops at an exact result, at scale 28 or when the mantissa is full; the last two can leave a
    // remainder to round.
    while (r != 0 && scale < Decimal::kMaxScale)
        if (!nextDigit()) break;
    if (r != 0) {
        // Compares the remainder with half the divisor; an exact half goes to the even quotient.
        const u128 twice = r * 2;
        if (twice > divisor || (twice == divisor && (q & 1) != 0)) {
            ++q;
            if (q > kMax96) {
                if (scale == 0) throw OverflowError(kOverflow);
                q = q / 10 + 1;  // 2^96 / 10 leaves 6
                --scale;
            }
        }
    }
    return Decimal::FromParts(q, scale, a.m_negative != b.m_negative && q != 0);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    // Zero counts as non-negative here, whatever its stored sign.
    const bool aNeg = a.m_negative && a.m_mantissa != 0;
    const bool bNeg = b.m_negative && b.m_mantissa != 0;
    if (aNeg != bNeg) {
        if (a.m_mantissa == 0 && b.m_mantissa == 0) return 0;
        return aNeg ? -1 : 1;
    }
    // Aligning the scales makes 1.5 and 1.50 both 150, so they compare equal.
    const int scale = std::max(a.Scale(), b.Scale());
    WideUInt x(a.m_mantissa), y(b.m_mantissa);
    ScaleUp(x, scale - a.Scale());
    ScaleUp(y, scale - b.Scale());
    const int c = WideUInt::Compare(x, y);
    // For two negative values the larger magnitude is the smaller number, so the result is
    // flipped.
    return aNeg ? -c : c;
}

}  // namespace engine
