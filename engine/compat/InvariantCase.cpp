/*
 * Maps single code points through small range tables, and UTF-8 text by applying that mapping to
 * one code point at a time. ASCII is answered by a direct test. Other code points go through the
 * shifted blocks, then the alternating blocks, then the single pairs, and the first hit wins. A
 * code point that no table covers is returned as it came.
 */
#include "engine/compat/InvariantCase.h"

#include "engine/compat/Utf.h"

namespace engine {
namespace {

// A block of letters where upper and lower case alternate: [first, last] holds pairs whose
// upper-case member has the parity of `first`.
struct Alternating {
    char32_t first, last;
};
// A block whose lower-case letters sit at a fixed distance above the upper-case ones.
struct Shifted {
    char32_t upperFirst, upperLast;
    char32_t delta;
};

// Ranges stop where the fixed distance breaks: 0x00D7 is the multiplication sign, not a letter, so
// Latin-1 needs two rows around it.
constexpr Shifted kShifted[] = {
    {0x0041, 0x005A, 32}, {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32},  // Latin
    {0x0391, 0x03A1, 32}, {0x03A3, 0x03AB, 32}, {0x0388, 0x038A, 37},  // Greek
    {0x038E, 0x038F, 63}, {0x0410, 0x042F, 32}, {0x0400, 0x040F, 80},  // Greek, Cyrillic
};

constexpr Alternating kAlternating[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177}, {0x0179, 0x017E},  // Extended-A
    {0x01CD, 0x01DC}, {0x01DE, 0x01EF}, {0x01F8, 0x021F}, {0x0222, 0x0233}, {0x0246, 0x024F},  // Extended-B
    {0x03D8, 0x03EF},                                                                          // Greek
    {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04C1, 0x04CE}, {0x04D0, 0x052F},                    // Cyrillic
    {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},                                                        // Extended Additional
};

struct Pair {
    char32_t upper, lower;
};
constexpr Pair kPairs[] = {{0x0178, 0x00FF}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x04C0, 0x04CF}};

// The ASCII branch steps pos itself, while the other branch relies on DecodeUtf8 to move pos past
// what it read. The reserve is only a first guess, since a replaced invalid byte grows to three.
template <class F> std::string MapText(std::string_view text, F map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(map(b)));
            ++pos;
        } else {
            Utf::AppendUtf8(out, map(Utf::DecodeUtf8(text, pos)));
        }
    }
    return out;
}

}  // namespace

char32_t InvariantCase::ToUpper(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    for (const auto& s : kShifted)
        if (c >= s.upperFirst + s.delta && c <= s.upperLast + s.delta) return c - s.delta;
    for (const auto& a : kAlternating)
        if (c >= a.first && c <= a.last && (c - a.first) % 2 == 1) return c - 1;
    for (const auto& p : kPairs)
        if (c == p.lower) return p.upper;
    // 0x03C2 lies in the gap between two shifted rows. ToLower gives 0x03C3 for 0x03A3, so a final
    // sigma does not survive a round trip.
    if (c == 0x03C2) return 0x03A3;  // final sigma
    return c;
}

char32_t InvariantCase::ToLower(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    for (const auto& s : kShifted)
        if (c >= s.upperFirst && c <= s.upperLast) return c + s.delta;
    for (const auto& a : kAlternating)
        if (c >= a.first && c <= a.last && (c - a.first) % 2 == 0) return c + 1 <= a.last ? c + 1 : c;
    for (const auto& p : kPairs)
        if (c == p.upper) return p.lower;
    return c;
}

std::string InvariantCase::ToUpper(std::string_view text) {
    // The lambda selects the code point overload, because an overloaded name cannot be deduced as
    // a template argument.
    return MapText(text, [](char32_t c) { return ToUpper(c); });
}

std::string InvariantCase::ToLower(std::string_view text) {
    return MapText(text, [](char32_t c) { return ToLower(c); });
}

}  // namespace engine
