// Text to number: the runtime's number-style state machine over the digit buffer.
#include <cmath>
#include <limits>

#include "engine/compat/Errors.h"
#include "engine/compat/Number.h"
#include "engine/compat/detail/NumberBuffer.h"

namespace engine {
namespace {

using detail::NumberBuffer;

constexpr const char* kBadFormat = "Input string was not in a correct format.";

// Compares character codes directly, so the locale has no effect. The bytes of a UTF-8 no-break
// space do not match.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Cursor {
public:
    explicit Cursor(std::string_view text) : m_text(text) {}
    // The end of the text reads as NUL, which is neither digit nor white space, so the scanning
    // loops stop there without a length check of their own.
    char Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    // Has no bounds check: call it only after Peek returned a real character. With m_pos past the
    // end, the substr in Take would throw std::out_of_range.
    void Next() { ++m_pos; }
    // Consumes s when the text continues with it (the empty text never matches).
    bool Take(std::string_view s) {
        if (s.empty() || m_text.substr(m_pos, s.size()) != s) return false;
        m_pos += s.size();
        return true;
    }
    std::size_t Pos() const { return m_pos; }
    void Seek(std::size_t pos) { m_pos = pos; }
    // Only NUL characters are left, which the runtime ignores at the end of a text.
    bool AtEnd() const {
        for (std::size_t i = m_pos; i < m_text.size(); ++i)
            if (m_text[i] != '\0') return false;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Fills number so that its value is 0.digits times ten to the power scale: "120.5" gives digits
// 1205 and scale 3. One cursor passes through four stages: signs and symbols in front, digits,
// exponent, then signs and symbols behind. After a false return number may be half filled and must
// not be used.
bool ParseNumber(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, bool forDecimal,
                 NumberBuffer& number) {
    // kSign is set by a sign and by an opening parenthesis alike, so a text gets only one of them;
    // kParens stays set until the closing one is read.
    enum : unsigned { kSign = 1, kParens = 2, kDigits = 4, kNonZero = 8, kDecimal = 16, kCurrency = 32 };
    number = NumberBuffer{};
    number.kind = forDecimal ? detail::NumberKind::Decimal : detail::NumberKind::Floating;

    std::string_view decSep = info.numberDecimalSeparator;
    std::string_view groupSep = info.numberGroupSeparator;
    std::string_view altDecSep, altGroupSep, currency;
    const bool parsingCurrency = HasStyle(styles, NumberStyles::AllowCurrencySymbol);
    if (parsingCurrency) {
        // Currency separators first; the number ones are accepted before a symbol was seen.
        currency = info.currencySymbol;
        altDecSep = decSep;
        altGroupSep = groupSep;
        decSep = info.currencyDecimalSeparator;
        groupSep = info.currencyGroupSeparator;
    }

    Cursor c(text);
    unsigned state = 0;
    auto takeSign = [&]() {
        if (c.Take(info.positiveSign)) return true;
        if (c.Take(info.negativeSign)) {
            number.sign = true;
            return true;
        }
        return false;
    };

    while (true) {
        const char ch = c.Peek();
        // White space after a sign is taken only for the "- n" negative pattern or a currency.
        if (!IsWhite(ch) || !HasStyle(styles, NumberStyles::AllowLeadingWhite) ||
            ((state & kSign) != 0 && (state & kCurrency) == 0 && info.numberNegativePattern != 2)) {
            if (HasStyle(styles, NumberStyles::AllowLeadingSign) && (state & kSign) == 0 && takeSign()) {
                state |= kSign;
                continue;
            }
            if (ch == '(' && HasStyle(styles, NumberStyles::AllowParentheses) && (state & kSign) == 0) {
                state |= kSign | kParens;
                number.sign = true;
                c.Next();
                continue;
            }
            // Emptied once matched, so the symbol is accepted a single time in the whole text, in
            // front or behind. Without AllowCurrencySymbol it is empty from the start and Take
            // refuses it.
            if (c.Take(currency)) {
                state |= kCurrency;
                currency = {};
                continue;
            }
            break;
        }
        c.Next();
    }

    int digCount = 0, digEnd = 0;
    // Group separators are skipped anywhere after the first digit and before the decimal
    // separator. Group sizes are not checked, so "1,2,3" reads as 123 when the separator is a
    // comma.
    while (true) {
        const char ch = c.Peek();
        if (IsDigit(ch)) {
            state |= kDigits;
            if (ch != '0' || (state & kNonZero) != 0) {
                if (digCount < NumberBuffer::kMaxDigits) {
                    number.digits[digCount++] = ch;
                    // Decimal keeps trailing zeros: they are its scale.
                    if (ch != '0' || forDecimal) digEnd = digCount;
                } else if (ch != '0') {
                    number.droppedNonZero = true;
                }
                // Counted even when the buffer is full, so a long integer part keeps its
                // magnitude.
                if ((state & kDecimal) == 0) ++number.scale;
                state |= kNonZero;
            } else if ((state & kDecimal) != 0) {
                // A zero between the decimal separator and the first non-zero digit: "0.0012" ends
                // with digits 12 and scale -2, which is 0.12 / 100.
                --number.scale;
            }
            c.Next();
        } else if (HasStyle(styles, NumberStyles::AllowDecimalPoint) && (state & kDecimal) == 0 &&
                   (c.Take(decSep) || (parsingCurrency && (state & kCurrency) == 0 && c.Take(altDecSep)))) {
            state |= kDecimal;
        } else if (HasStyle(styles, NumberStyles::AllowThousands) && (state & kDigits) != 0 &&
                   (state & kDecimal) == 0 &&
                   (c.Take(groupSep) || (parsingCurrency && (state & kCurrency) == 0 && c.Take(altGroupSep)))) {
        } else {
            break;
        }
    }
    // Ends the digits after the last one that counts. "120" parsed for a double keeps 12 with
    // scale 3, while "1.50" parsed for Decimal keeps 150 with scale 1.
    number.digits[digEnd] = 0;
    if ((state & kDigits) == 0) return false;

    const char e = c.Peek();
    if ((e == 'E' || e == 'e') && HasStyle(styles, NumberStyles::AllowExponent)) {
        // An E without digits behind it is not an exponent. The cursor goes back to it so that the
        // trailing stage can still read it as the start of a currency symbol; otherwise the text
        // fails in AtEnd.
        const std::size_t mark = c.Pos();
        c.Next();
        bool negative = false;
        if (!c.Take(info.positiveSign) && c.Take(info.negativeSign)) negative = true;
        if (IsDigit(c.Peek())) {
            int exp = 0;
            do {
                exp = exp * 10 + (c.Peek() - '0');
                c.Next();
                // Caps the exponent before int can overflow and swallows its remaining digits:
                // "1e1001" is treated as 1e9999, while "1e1000" stays as written.
                if (exp > 1000) {
                    exp = 9999;
                    while (IsDigit(c.Peek())) c.Next();
                }
            } while (IsDigit(c.Peek()));
            number.scale += negative ? -exp : exp;
        } else {
            c.Seek(mark);
        }
    }

    while (true) {
        const char ch = c.Peek();
        if (!IsWhite(ch) || !HasStyle(styles, NumberStyles::AllowTrailingWhite)) {
            if (HasStyle(styles, NumberStyles::AllowTrailingSign) && (state & kSign) == 0 && takeSign()) {
                state |= kSign;
                continue;
            }
            if (ch == ')' && (state & kParens) != 0) {
                // Clearing the flag lets just one closing parenthesis through. A flag still set
                // after the loop means that the closing one is missing.
                state &= ~static_cast<unsigned>(kParens);
                c.Next();
                continue;
            }
            if (c.Take(currency)) {
                currency = {};
                continue;
            }
            break;
        }
        c.Next();
    }
    if ((state & kParens) != 0) return false;
    // Zero has no stored digits. Resetting scale lets "0.00" and "0e99" pass the range test in
    // ToInteger, which would report overflow for scales -2 and 99; for Decimal the scale stays as
    // counted. "-0" loses its sign, "-0.0" keeps it.
    if ((state & kNonZero) == 0) {
        if (!forDecimal) number.scale = 0;
        if ((state & kDecimal) == 0) number.sign = false;
    }
    return c.AtEnd();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// The culture's texts for NaN and the infinities, which the number grammar does not cover.
std::optional<double> ParseSymbol(std::string_view text, const NumberFormatInfo& info) {
    std::string_view t = Trim(text);
    if (t == info.positiveInfinitySymbol) return std::numeric_limits<double>::infinity();
    if (t == info.negativeInfinitySymbol) return -std::numeric_limits<double>::infinity();
    if (t == info.nanSymbol) return std::numeric_limits<double>::quiet_NaN();
    // A negative sign is accepted only before NaN, as negative infinity has a symbol of its own.
    // Once a positive sign has matched, the negative one is not tried.
    if (!info.positiveSign.empty() && t.substr(0, info.positiveSign.size()) == info.positiveSign) {
        t.remove_prefix(info.positiveSign.size());
        if (t == info.positiveInfinitySymbol) return std::numeric_limits<double>::infinity();
        if (t == info.nanSymbol) return std::numeric_limits<double>::quiet_NaN();
    } else if (!info.negativeSign.empty() && t.substr(0, info.negativeSign.size()) == info.negativeSign &&
               t.substr(info.negativeSign.size()) == info.nanSymbol) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::nullopt;
}

// Format means that the text does not fit the grammar, Overflow that it does but the target type
// cannot hold the value.
enum class Outcome { Ok, Format, Overflow };

// Integers: fractional digits (allowed by a style with a decimal point) must be zero.
template <class T>
Outcome ToInteger(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, T& value) {
    NumberBuffer number;
    if (!ParseNumber(text, styles, info, false, number)) return Outcome::Format;
    const int digits = number.DigitCount();
    constexpr int kMaxDigits = std::numeric_limits<T>::digits10 + 1;
    // Fewer integer places than digits means a non-zero fraction: "1.5" has two digits but scale 1
    // and is reported as Overflow, not Format. "1.00" passes, because parsing with forDecimal
    // false cut its trailing zeros.
    if (number.scale > kMaxDigits || number.scale < digits) return Outcome::Overflow;
    unsigned __int128 magnitude = 0;
    // Places past the stored digits are zeros: "12e2" has digits 12 and scale 4 and gives 1200.
    for (int i = 0; i < number.scale; ++i) magnitude = magnitude * 10 + (i < digits ? number.digits[i] - '0' : 0);
    using U = std::make_unsigned_t<T>;
    const auto limit = static_cast<unsigned __int128>(static_cast<U>(std::numeric_limits<T>::max()));
    // Negative values may go one further: -2147483648 fits an Int32, 2147483648 does not.
    if (magnitude > limit + (number.sign ? 1 : 0)) return Outcome::Overflow;
    const U bits = static_cast<U>(magnitude);
    // Negating in the unsigned type wraps by definition, so the smallest value comes out right
    // where negating T would overflow.
    value = static_cast<T>(number.sign ? static_cast<U>(0u - bits) : bits);
    return Outcome::Ok;
}

Outcome ToDouble(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, double& value) {
    NumberBuffer number;
    if (!ParseNumber(text, styles, info, false, number)) {
        const auto symbol = ParseSymbol(text, info);
        if (!symbol) return Outcome::Format;
        value = *symbol;
        return Outcome::Ok;
    }
    value = detail::NumberToDouble(number);
    // An infinite result here comes from a written number and counts as overflow; an infinity
    // symbol has already returned Ok above.
    return std::isinf(value) ? Outcome::Overflow : Outcome::Ok;
}

Outcome ToSingle(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, float& value) {
    double d = 0;
    const Outcome o = ToDouble(text, styles, info, d);
    if (o != Outcome::Ok) return o;
    // Through double, as the runtime does; a finite text that overflows float is an error.
    value = static_cast<float>(d);
    // 1e39 is finite as a double but infinite as a float, so it is Overflow. An infinity symbol is
    // already infinite in d and passes.
    return std::isinf(value) && !std::isinf(d) ? Outcome::Overflow : Outcome::Ok;
}

Outcome ToDecimal(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, Decimal& value) {
    NumberBuffer number;
    if (!ParseNumber(text, styles, info, true, number)) return Outcome::Format;
    return detail::NumberToDecimal(number, value) ? Outcome::Ok : Outcome::Overflow;
}

template <class T> T Require(Outcome o, const T& value, const char* typeText) {
    if (o == Outcome::Format) throw FormatError(kBadFormat);
    if (o == Outcome::Overflow)
        throw OverflowError(std::string("Value was either too large or too small for ") + typeText + ".");
    return value;
}

// Both kinds of failure become nullopt, so the caller cannot tell bad text from a value out of
// range.
template <class T> std::optional<T> Maybe(Outcome o, const T& value) {
    if (o != Outcome::Ok) return std::nullopt;
    return value;
}

}  // namespace

std::int32_t Number::ParseInt32(std::string_view text, const NumberFormatInfo& info, NumberStyles styles) {
    std::int32_t v = 0;
    const Outcome o = ToInteger(text, styles, info, v);
    return Require(o, v, "an Int32");
}
std::int64_t Number::ParseInt64(std::string_view text, const NumberFormatInfo& info, NumberStyles styles) {
    std::int64_t v = 0;
    const Outcome o = ToInteger(text, styles, info, v);
    return Require(o, v, "an Int64");
}
// Infinity and NaN symbols are returned as values; a number too large for a float throws
// OverflowError.
float Number::ParseSingle(std::string_view text, const NumberFormatInfo& info, NumberStyles styles) {
    float v = 0;
    const Outcome o = ToSingle(text, styles, info, v);
    return Require(o, v, "a Single");
}
double Number::ParseDouble(std::string_view text, const NumberFormatInfo& info, NumberStyles styles) {
    double v = 0;
    const Outcome o = ToDouble(text, styles, info, v);
    return Require(o, v, "a Double");
}
Decimal Number::ParseDecimal(std::string_view text, const NumberFormatInfo& info, NumberStyles styles) {
    Decimal v;
    const Outcome o = ToDecimal(text, styles, info, v);
    return Require(o, v, "a Decimal");
}

// Differs from ParseInt32 only in the last step, Maybe in place of Require, so bad text gives
// nullopt and no FormatError.
std::optional<std::int32_t> Number::TryParseInt32(std::string_view text, const NumberFormatInfo& info,
                                                  NumberStyles styles) {
    std::int32_t v = 0;
    const Outcome o = ToInteger(text, styles, info, v);
    return Maybe(o, v);
}
std::optional<std::int64_t> Number::TryParseInt64(std::string_view text, const NumberFormatInfo& info,
                                                  NumberStyles styles) {
    std::int64_t v = 0;
    const Outcome o = ToInteger(text, styles, info, v);
    return Maybe(o, v);
}
std::optional<float> Number::TryParseSingle(std::string_view text, const NumberFormatInfo& info, NumberStyles styles) {
    float v = 0;
    const Outcome o = ToSingle(text, styles, info, v);
    return Maybe(o, v);
}
std::optional<double> Number::TryParseDouble(std::string_view text, const NumberFormatInfo& info, NumberStyles styles) {
    double v = 0;
    const Outcome o = ToDouble(text, styles, info, v);
    return Maybe(o, v);
}
// Trailing zeros reach the conversion as in ParseDecimal, so both read a text the same way.
std::optional<Decimal> Number::TryParseDecimal(std::string_view text, const NumberFormatInfo& info,
                                               NumberStyles styles) {
    Decimal v;
    const Outcome o = ToDecimal(text, styles, info, v);
    return Maybe(o, v);
}

}  // namespace engine
