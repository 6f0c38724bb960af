/*
 * Turns raw bytes into well-formed UTF-8. DecodeText asks DetectTextEncoding for the encoding,
 * strips the mark and hands the rest to one of three decoders. ScanUtf8 holds the UTF-8 rules in
 * one place for repair, validation and stepping, while AppendUtf8 is the single encoder and
 * replaces values that are no legal code point, so the UTF-16 and UTF-32 decoders can pass such
 * values on unchecked.
 */
#include "engine/platform/TextDecoding.h"

#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// char may be signed, so without the cast a byte such as 0xE0 would compare as negative and fail
// the range tests.
std::uint8_t At(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// Length of the well-formed sequence starting at i, or the length of the maximal invalid
// subpart (at least 1) with ok = false.
std::size_t ScanUtf8(std::string_view s, std::size_t i, bool& ok, char32_t& cp) {
    const std::uint8_t b0 = At(s, i);
    ok = false;
    if (b0 < 0x80) {
        ok = true;
        cp = b0;
        return 1;
    }
    std::size_t need;
    std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only spell values below 0x80 in two bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        // Here and in the four-byte case, the narrowed second byte shuts out overlong forms (E0
        // below A0, F0 below 90), surrogates (ED above 9F) and values above U+10FFFF (F4 above
        // 8F).
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 1;
    }
    for (std::size_t k = 1; k <= need; ++k) {
        // Text that ends mid-sequence yields the bytes seen so far: E2 82 at the end returns 2 and
        // becomes one U+FFFD.
        if (i + k >= s.size()) return k;
        const std::uint8_t b = At(s, i + k);
        const std::uint8_t min = k == 1 ? lo : 0x80;
        const std::uint8_t max = k == 1 ? hi : 0xBF;
        // The offending byte is not counted, so it is scanned again as a possible start: E2 41
        // returns 1 and the A survives.
        if (b < min || b > max) return k;
        // For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    ok = true;
    return need + 1;
}

void RepairUtf8(std::string_view s, std::string& out) {
    out.reserve(out.size() + s.size());
    for (std::size_t i = 0; i < s.size();) {
        bool ok;
        char32_t cp;
        const std::size_t n = ScanUtf8(s, i, ok, cp);
        if (ok)
            out.append(s.substr(i, n));
        else
            AppendUtf8(out, kReplacement);
        i += n;
    }
}

std::uint32_t Unit16(std::string_view s, std::size_t i, bool bigEndian) {
    const std::uint32_t a = At(s, i), b = At(s, i + 1);
    return bigEndian ? (a << 8) | b : (b << 8) | a;
}

void DecodeUtf16(std::string_view s, bool bigEndian, std::string& out) {
    std::size_t i = 0;
    while (i + 1 < s.size()) {
        const std::uint32_t u = Unit16(s, i, bigEndian);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < s.size()) {
                const std::uint32_t v = Unit16(s, i, bigEndian);
                if (v >= 0xDC00 && v <= 0xDFFF) {
                    i += 2;
                    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                    AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                    continue;
                }
            }
            // The unit after a lone high surrogate has not been consumed, so the next round
            // decodes it by itself.
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);  // a lone low surrogate becomes U+FFFD there
        }
    }
    if (i < s.size()) AppendUtf8(out, kReplacement);  // odd trailing byte
}

void DecodeUtf32(std::string_view s, bool bigEndian, std::string& out) {
    std::size_t i = 0;
    for (; i + 3 < s.size(); i += 4) {
        std::uint32_t u = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::uint32_t b = At(s, i + (bigEndian ? k : 3 - k));
            u = (u << 8) | b;
        }
        AppendUtf8(out, u);
    }
    // One to three leftover bytes give a single U+FFFD.
    if (i < s.size()) AppendUtf8(out, kReplacement);
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

TextEncoding DetectTextEncoding(std::string_view b) {
    using namespace std::string_view_literals;
    if (StartsWith(b, "\xEF\xBB\xBF"sv)) return TextEncoding::Utf8WithMark;
    // The sv suffix keeps the length: converted from a plain literal, this mark would end at its
    // first zero byte, and the empty prefix would match every text.
    if (StartsWith(b, "\x00\x00\xFE\xFF"sv)) return TextEncoding::Utf32BE;
    if (StartsWith(b, "\xFF\xFE\x00\x00"sv)) return TextEncoding::Utf32LE;  // before UTF-16 LE
    if (StartsWith(b, "\xFE\xFF"sv)) return TextEncoding::Utf16BE;
    if (StartsWith(b, "\xFF\xFE"sv)) return TextEncoding::Utf16LE;
    return TextEncoding::Utf8;
}

std::string DecodeText(std::string_view bytes) {
    std::string out;
    switch (DetectTextEncoding(bytes)) {
        case TextEncoding::Utf8: RepairUtf8(bytes, out); break;
        case TextEncoding::Utf8WithMark: RepairUtf8(bytes.substr(3), out); break;
        case TextEncoding::Utf16LE: DecodeUtf16(bytes.substr(2), false, out); break;
        case TextEncoding::Utf16BE: DecodeUtf16(bytes.substr(2), true, out); break;
        case TextEncoding::Utf32LE: DecodeUtf32(bytes.substr(4), false, out); break;
        case TextEncoding::Utf32BE: DecodeUtf32(bytes.substr(4), true, out); break;
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        bool ok;
        char32_t cp;
        i += ScanUtf8(text, i, ok, cp);
        if (!ok) return false;
    }
    return true;
}

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    bool ok;
    char32_t cp;
    pos += ScanUtf8(text, pos, ok, cp);
    return ok ? cp : kReplacement;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC is written as E2 82 AC: the top four bits, then two groups of six.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace engine
