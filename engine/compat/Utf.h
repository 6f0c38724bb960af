#pragma once
// Conversions between UTF-8 (the engine's text), UTF-16 (the runtime's string units) and code
// points. Damaged input never fails: each maximal invalid sequence becomes U+FFFD, as the
// runtime's decoders do. Only FromCodePoint, the runtime's ConvertFromUtf32, raises an error.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at pos, advancing pos past it (or past the invalid bytes).
    static char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
    // Surrogates and values above U+10FFFF append U+FFFD.
    static void AppendUtf8(std::string& out, char32_t codePoint);

    static std::u16string Utf8ToUtf16(std::string_view text);
    // Unpaired surrogates become U+FFFD.
    static std::string Utf16ToUtf8(std::u16string_view text);
    static std::u32string Utf8ToUtf32(std::string_view text);
    static std::string Utf32ToUtf8(std::u32string_view text);

    static bool IsValidUtf8(std::string_view text);
    static std::string Sanitize(std::string_view text);
    // The runtime's string length of the text: UTF-16 units, after replacement.
    static std::size_t Utf16Length(std::string_view text);

    // ArgumentOutOfRangeError for surrogate code points and values above U+10FFFF.
    static std::string FromCodePoint(char32_t codePoint);
    static std::u16string FromCodePointUtf16(char32_t codePoint);
};

}  // namespace engine
