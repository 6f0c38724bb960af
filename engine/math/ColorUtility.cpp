/*
 * Converts colour text to bytes and colours back to hex text. Parsing branches on the first
 * character: after a '#' the rest goes to the hex reader, and anything else is matched against a
 * fixed table of names, ignoring ASCII case. Bytes are the working form in both directions, so the
 * Color overload and the text writers go through Color32 and take on its clamping and rounding.
 * The caller's colour is assigned only once parsing has succeeded.
 */
#include "engine/math/ColorUtility.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// The html colour names rich text and content use, in the byte values browsers give them.
constexpr std::array<NamedColor, 22> kNames{{
    {"aqua", {0, 255, 255, 255}},        {"black", {0, 0, 0, 255}},      {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},       {"cyan", {0, 255, 255, 255}},   {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},     {"green", {0, 128, 0, 255}},    {"grey", {128, 128, 128, 255}},
    {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},     {"magenta", {255, 0, 255, 255}},
    {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},     {"olive", {128, 128, 0, 255}},
    {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}}, {"red", {255, 0, 0, 255}},
    {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},   {"white", {255, 255, 255, 255}},
    {"yellow", {255, 255, 0, 255}},
}};

// Gives -1 for a character that is not a hex digit, which ParseHex tests as a negative value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths are also what lets the loop index both strings with one counter.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool ParseHex(std::string_view digits, Color32& out) {
    const std::size_t n = digits.size();
    // Besides fixing the accepted forms, this keeps n within the eight slots of values.
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int values[8];
    for (std::size_t i = 0; i < n; ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) return false;
    }
    // Alpha starts at 255, so the 3 and 6 digit forms, which never write channels[3], come out
    // opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    if (n <= 4) {
        // Short form: each digit doubles ("#F80" is "#FF8800").
        for (std::size_t i = 0; i < n; ++i) channels[i] = static_cast<std::uint8_t>(values[i] * 17);
    } else {
        // Two digits make one byte, high digit first: "F8" is 15 * 16 + 8 = 248.
        for (std::size_t i = 0; i < n / 2; ++i)
            channels[i] = static_cast<std::uint8_t>(values[2 * i] * 16 + values[2 * i + 1]);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void AppendHex(std::string& s, std::uint8_t v) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    s.push_back(kDigits[v >> 4]);
    s.push_back(kDigits[v & 15]);
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color32& color) {
    if (text.empty()) return false;
    // A lone "#" leaves an empty rest, which ParseHex rejects by its length.
    if (text[0] == '#') return ParseHex(text.substr(1), color);
    for (const NamedColor& named : kNames) {
        if (EqualsIgnoreCase(text, named.name)) {
            color = named.value;
            return true;
        }
    }
    return false;
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    // Parsing into a local keeps color untouched when the text is rejected.
    Color32 bytes;
    if (!TryParseHtmlString(text, bytes)) return false;
    color = bytes;
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
    Color32 c = color;
    std::string s;
    AppendHex(s, c.r);
    AppendHex(s, c.g);
    AppendHex(s, c.b);
    return s;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    Color32 c = color;
    std::string s = ToHtmlStringRGB(color);
    AppendHex(s, c.a);
    return s;
}

}  // namespace engine
