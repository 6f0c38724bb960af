#pragma once
// The runtime's 128-bit decimal: a 96-bit unsigned mantissa, a sign and a scale of 0 to 28
// (value = mantissa / 10^scale). Trailing zeros are significant for formatting (1.50 prints
// "1.50"), not for comparison (1.5 == 1.50).
//
// Arithmetic results that do not fit are rounded half to even at the largest scale that fits;
// a result too large for 96 bits at scale 0 raises OverflowError, a zero divisor
// DivideByZeroError.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct NumberFormatInfo;

class Decimal {
public:
    // The serialised layout: flags hold the sign in bit 31 and the scale in bits 16-23.
    struct Bits {
        std::int32_t lo = 0;
        std::int32_t mid = 0;
        std::int32_t hi = 0;
        std::int32_t flags = 0;
    };

    static constexpr int kMaxScale = 28;

    constexpr Decimal() = default;
    Decimal(std::int32_t value);   // NOLINT: implicit like the runtime's widening
    Decimal(std::int64_t value);   // NOLINT
    Decimal(std::uint32_t value);  // NOLINT
    Decimal(std::uint64_t value);  // NOLINT

    // Throws ArgumentError for a mantissa of more than 96 bits or a scale above 28.
    static Decimal FromParts(unsigned __int128 mantissa, int scale, bool negative);
    // Throws ArgumentError when the flags carry bits other than sign and scale, or scale > 28.
    static Decimal FromBits(const Bits& bits);
    // Rounded to 15 (double) or 7 (float) significant digits, as the runtime converts.
    // NaN, infinities and magnitudes of 2^96 and more raise OverflowError.
    static Decimal FromDouble(double value);
    static Decimal FromFloat(float value);

    static Decimal MaxValue();
    static Decimal MinValue();

    Bits GetBits() const;
    unsigned __int128 Mantissa() const { return m_mantissa; }
    int Scale() const { return m_scale; }
    bool IsNegative() const { return m_negative; }
    bool IsZero() const { return m_mantissa == 0; }

    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    // Truncates toward zero; OverflowError when the integer part does not fit.
    std::int32_t ToInt32() const;
    std::int64_t ToInt64() const;

    std::string ToString(const NumberFormatInfo& info) const;
    std::string ToString(std::string_view format, const NumberFormatInfo& info) const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }
    static int Compare(const Decimal& a, const Decimal& b);

private:
    unsigned __int128 m_mantissa = 0;
    std::uint8_t m_scale = 0;
    bool m_negative = false;
};

}  // namespace engine
