#pragma once
// Number to text and back with the runtime's rules.
//
// Formatting: standard formats C, D, E, F, G, N, P, R, X (with an optional precision of up to
// two digits) and custom patterns ("0000", "0.##", "#,##0.00;(#,##0.00)", "0.0E+00", "0%", with
// quotes and '\' escapes). A float is first taken to 7 significant digits and a double to 15
// (17 and 9 only for R and wide E/G precisions), then rounded for the format with halves away
// from zero: 2.675 prints "2.68" with F2. A result that rounds to zero prints without a sign.
// NaN and the infinities print the culture's symbols whatever the format. A bad format raises
// FormatError.
//
// Parsing follows the number styles: white space, a leading (or trailing) sign, parentheses,
// a decimal point, group separators after the first digit and before the point, an exponent.
// Text that does not match raises FormatError, a value beyond the type's range OverflowError;
// the Try forms return nothing instead.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/compat/Culture.h"
#include "engine/compat/Decimal.h"

namespace engine {

enum class NumberStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowParentheses = 16,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowCurrencySymbol = 256,
    Integer = 1 | 2 | 4,
    Number = 1 | 2 | 4 | 8 | 32 | 64,
    Float = 1 | 2 | 4 | 32 | 128,
    Currency = 1 | 2 | 4 | 8 | 16 | 32 | 64 | 256,
    Any = 511,
    // What the runtime's Parse(text, provider) of float and double accept.
    FloatAndThousands = Float | AllowThousands,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
    return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

class Number {
public:
    static std::string Format(std::int32_t value, std::string_view format, const NumberFormatInfo& info);
    static std::string Format(std::int64_t value, std::string_view format, const NumberFormatInfo& info);
    static std::string Format(std::uint32_t value, std::string_view format, const NumberFormatInfo& info);
    static std::string Format(std::uint64_t value, std::string_view format, const NumberFormatInfo& info);
    static std::string Format(float value, std::string_view format, const NumberFormatInfo& info);
    static std::string Format(double value, std::string_view format, const NumberFormatInfo& info);
    static std::string Format(const Decimal& value, std::string_view format, const NumberFormatInfo& info);

    // The same, appended to out.
    static void Append(std::string& out, std::int32_t value, std::string_view format, const NumberFormatInfo& info);
    static void Append(std::string& out, std::int64_t value, std::string_view format, const NumberFormatInfo& info);
    static void Append(std::string& out, std::uint32_t value, std::string_view format, const NumberFormatInfo& info);
    static void Append(std::string& out, std::uint64_t value, std::string_view format, const NumberFormatInfo& info);
    static void Append(std::string& out, float value, std::string_view format, const NumberFormatInfo& info);
    static void Append(std::string& out, double value, std::string_view format, const NumberFormatInfo& info);
    static void Append(std::string& out, const Decimal& value, std::string_view format, const NumberFormatInfo& info);

    // Default styles are the runtime's: Integer for integers, Float | AllowThousands for float
    // and double, Number for decimal (which takes no exponent).
    static std::int32_t ParseInt32(std::string_view text, const NumberFormatInfo& info,
                                   NumberStyles styles = NumberStyles::Integer);
    static std::int64_t ParseInt64(std::string_view text, const NumberFormatInfo& info,
                                   NumberStyles styles = NumberStyles::Integer);
    static float ParseSingle(std::string_view text, const NumberFormatInfo& info,
                             NumberStyles styles = NumberStyles::FloatAndThousands);
    static double ParseDouble(std::string_view text, const NumberFormatInfo& info,
                              NumberStyles styles = NumberStyles::FloatAndThousands);
    static Decimal ParseDecimal(std::string_view text, const NumberFormatInfo& info,
                                NumberStyles styles = NumberStyles::Number);

    static std::optional<std::int32_t> TryParseInt32(std::string_view text, const NumberFormatInfo& info,
                                                     NumberStyles styles = NumberStyles::Integer);
    static std::optional<std::int64_t> TryParseInt64(std::string_view text, const NumberFormatInfo& info,
                                                     NumberStyles styles = NumberStyles::Integer);
    static std::optional<float> TryParseSingle(std::string_view text, const NumberFormatInfo& info,
                                               NumberStyles styles = NumberStyles::FloatAndThousands);
    static std::optional<double> TryParseDouble(std::string_view text, const NumberFormatInfo& info,
                                                NumberStyles styles = NumberStyles::FloatAndThousands);
    static std::optional<Decimal> TryParseDecimal(std::string_view text, const NumberFormatInfo& info,
                                                  NumberStyles styles = NumberStyles::Number);
};

}  // namespace engine
