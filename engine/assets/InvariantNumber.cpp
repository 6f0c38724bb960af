/*
 * Converts numbers to and from text the same way under every locale, on top of to_chars and
 * from_chars. Formatting takes the shortest digits that read back to the same value and lays them
 * out again by exponent. Parsing trims white space, then accepts the text only if all of it is one
 * number in range; otherwise the result is empty.
 */
#include "engine/assets/InvariantNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    const auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && white(s.front())) s.remove_prefix(1);
    while (!s.empty() && white(s.back())) s.remove_suffix(1);
    return s;
}

template <class T> std::string FormatFloating(T value) {
    // Infinity and NaN must leave here, since their to_chars text has no exponent for the code
    // below to split at.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // -0 prints as 0
    // Shortest round-trip digits, laid out as the runtime does: plain for exponents from -5 to
    // 14, otherwise "1E+20" / "1E-07".
    char buffer[64];
    // The overload for T is used, so a float 0.1 gives "1e-01" rather than the longer digits of
    // its double value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = sci.find('e');
    std::string_view mantissa = sci.substr(0, e);
    const bool negative = mantissa.front() == '-';
    if (negative) mantissa.remove_prefix(1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    int exponent = 0;
    // from_chars rejects a leading plus, so the pointer steps over it; a minus is left for it to
    // read. For 12.5 the text "1.25e+01" yields digits "125" and exponent 1.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);

    std::string text = negative ? "-" : "";
    if (exponent >= -5 && exponent < 15) {
        // Below one, zeros fill the gap after the point: 0.05 has digits "5" and exponent -2, so
        // one zero goes in between.
        if (exponent < 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
            // No digits are left for a fraction, so zeros pad up to the units: 90 has digits "9"
            // and exponent 1, giving "9" and one zero.
            text += digits;
            text.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
        } else {
            // The point falls after exponent + 1 digits: "125" with exponent 1 becomes "12.5".
            text += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
            text += '.';
            text += digits.substr(static_cast<std::size_t>(exponent) + 1);
        }
        return text;
    }
    text += digits.substr(0, 1);
    if (digits.size() > 1) {
        text += '.';
        text += digits.substr(1);
    }
    text += exponent < 0 ? "E-" : "E+";
    const std::string exp = std::to_string(exponent < 0 ? -exponent : exponent);
    // Pads the exponent to at least two digits: 7 becomes "07", while 100 stays as it is.
    if (exp.size() < 2) text += '0';
    text += exp;
    return text;
}

template <class T> std::optional<T> ParseFloating(std::string_view text) {
    text = Trim(text);
    if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<T>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<T>::infinity();
    // from_chars takes no leading plus, so it is removed first; a lone "+" is then empty and
    // refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too large for T counts as a failure, not as infinity: "1e39" is refused as a float but
    // parses as a double.
    if (result.ec == std::errc::result_out_of_range) return std::nullopt;
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string InvariantNumber::Format(std::int64_t value) { return std::to_string(value); }
std::string InvariantNumber::Format(float value) { return FormatFloating(value); }
std::string InvariantNumber::Format(double value) { return FormatFloating(value); }

std::optional<std::int64_t> InvariantNumber::ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must end where the text does, so "12.0" and "12 3" are refused, as is a value
    // beyond 64 bits.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> InvariantNumber::ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> InvariantNumber::ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

}  // namespace engine
