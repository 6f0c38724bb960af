/*
 * Converts bytes to Base64 text and back. Encoding looks characters up in the alphabet, and
 * decoding uses a reverse table built from that same alphabet at compile time, so the two cannot
 * drift apart. TryDecode does the decoding and returns nothing for bad text; Decode calls it and
 * turns that into an exception.
 */
#include "engine/compat/Base64.h"

#include <array>

#include "engine/compat/Errors.h"

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet map to -1. That includes '=', so padding in the middle of the
// text is rejected like a stray character.
constexpr std::array<std::int8_t, 256> MakeTable() {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return t;
}
constexpr auto kTable = MakeTable();

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups of four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes 77, 97, 110 split into the 6-bit values 19, 22, 5, 46 and come out as "TWFu".
        const unsigned v = (bytes[i] << 16u) | (bytes[i + 1] << 8u) | bytes[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: a lone 77 gives 19 and 16, so "TQ==".
        const unsigned v = (bytes[i] << 16u) | (rest == 2 ? bytes[i + 1] << 8u : 0u);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::TryDecode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsSkipped(c)) clean.push_back(c);
    // Measured after whitespace is dropped. Empty text passes and decodes to an empty vector.
    if (clean.size() % 4 != 0) return std::nullopt;
    // Stops at two, so a third '=' stays in the part to decode and fails the table lookup.
    std::size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    std::vector<std::uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    unsigned acc = 0;
    int bits = 0;
    for (std::size_t i = 0; i < clean.size() - padding; ++i) {
        const int v = kTable[static_cast<unsigned char>(clean[i])];
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        // Fewer than 8 bits are left over after each step, and the mask keeps old ones from piling
        // up. For "TQ==" 12 bits arrive, 8 become the byte 77 and the last 4 are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
            acc &= (1u << bits) - 1u;
        }
    }
    return out;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    auto bytes = TryDecode(text);
    if (!bytes)
        throw FormatError(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
            "characters, or an illegal character among the padding characters.");
    return std::move(*bytes);
}

}  // namespace engine
