/*
 * Converts text between UTF-8, UTF-16 and UTF-32 one code point at a time. The UTF-8 readers loop
 * over DecodeUtf8, which moves the caller's position forward by at least one byte per call, so the
 * loops end on damaged input too. The UTF-8 writers go through AppendUtf8, which swaps unencodable
 * values for U+FFFD. The FromCodePoint pair instead checks its argument first and throws.
 */
#include "engine/compat/Utf.h"

#include "engine/compat/Errors.h"

namespace engine {
namespace {

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

void CheckScalar(char32_t c) {
    if (c > 0x10FFFF || IsSurrogate(c))
        throw ArgumentOutOfRangeError(
            "A valid UTF32 value is between 0x000000 and 0x10ffff, inclusive, and should not include surrogate "
            "codepoint values (0x00d800 ~ 0x00dfff).");
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        // The remaining 20 bits split into two halves of ten: U+1F600 leaves 0xF600, whose halves
        // 0x3D and 0x200 give D83D DE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

}  // namespace

// Requires pos < s.size(), since the lead byte is read unchecked. A result of U+FFFD may mean
// damage or a real U+FFFD in the text; IsValidUtf8 tells them apart by the bytes consumed.
char32_t Utf::DecodeUtf8(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos++);
    if (b0 < 0x80) return b0;
    int extra;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp;
    // C0 and C1 are left out because they could only start overlong forms of ASCII; they fall
    // through to the replacement, as stray continuation bytes do.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
        // After E0, a second byte below A0 would be an overlong form; after ED, one above 9F would
        // encode a surrogate.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
        // After F0, a second byte below 90 would be overlong; after F4, one above 8F would pass
        // U+10FFFF.
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return kReplacement;
    }
    // A byte that does not fit is not consumed, so the next call starts on it: E2 82 41 gives one
    // U+FFFD and then "A".
    for (int i = 0; i < extra; ++i) {
        // Only the first continuation byte has the narrowed range.
        if (pos >= s.size() || byte(pos) < lo || byte(pos) > hi) return kReplacement;
        cp = (cp << 6) | (byte(pos++) & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}

void Utf::AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // The lead byte takes the high bits and the next byte the low six: U+00E9 becomes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::u16string Utf::Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) AppendUtf16(out, DecodeUtf8(text, pos));
    return out;
}

std::string Utf::Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Only a high unit directly followed by a low one is joined. Any other surrogate stays in
        // c and is replaced by AppendUtf8.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u32string Utf::Utf8ToUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out.push_back(DecodeUtf8(text, pos));
    return out;
}

std::string Utf::Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

bool Utf::IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        if (DecodeUtf8(text, pos) == kReplacement) {
            // A real U+FFFD is three bytes EF BF BD; anything else was a replacement.
            if (pos - start != 3 || text.substr(start, 3) != "\xEF\xBF\xBD") return false;
        }
    }
    return true;
}

std::string Utf::Sanitize(std::string_view text) {
    // Valid text is copied unchanged; only damaged text pays for a second decoding pass.
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    // Just a starting guess: one bad byte grows to the three bytes of U+FFFD, so the string may
    // still have to grow.
    out.reserve(text.size() + 8);
    for (std::size_t pos = 0; pos < text.size();) AppendUtf8(out, DecodeUtf8(text, pos));
    return out;
}

std::size_t Utf::Utf16Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size();) n += DecodeUtf8(text, pos) >= 0x10000 ? 2 : 1;
    return n;
}

std::string Utf::FromCodePoint(char32_t codePoint) {
    // Must come before the append, which would quietly turn a bad value into U+FFFD.
    CheckScalar(codePoint);
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

std::u16string Utf::FromCodePointUtf16(char32_t codePoint) {
    CheckScalar(codePoint);
    std::u16string out;
    AppendUtf16(out, codePoint);
    return out;
}

}  // namespace engine
