/*
 * Turns the raw bytes of a text file into valid UTF-8, and text back into bytes. Decode lets
 * Detect match the leading byte-order mark, cuts the mark off by its length and passes the rest to
 * a UTF-16 or UTF-32 reader, or straight to Utf::Sanitize for UTF-8. Both readers build their
 * units byte by byte, so the host's byte order plays no part.
 */
#include "engine/compat/TextFileEncoding.h"

#include "engine/compat/Utf.h"

namespace engine {
namespace {

// Plain char may be signed; without this cast a byte such as 0xFF would widen to -1 and flood the
// upper bits in the shifts below.
std::uint8_t At(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// substr stops at the end of the text, so input shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string DecodeUtf16(std::string_view b, bool bigEndian) {
    std::u16string units;
    units.reserve(b.size() / 2);
    for (std::size_t i = 0; i + 1 < b.size(); i += 2)
        units.push_back(
            static_cast<char16_t>(bigEndian ? (At(b, i) << 8) | At(b, i + 1) : (At(b, i + 1) << 8) | At(b, i)));
    std::string out = Utf::Utf16ToUtf8(units);  // unpaired surrogates become U+FFFD
    // A lone last byte cannot form a unit; it leaves one U+FFFD instead of vanishing.
    if (b.size() % 2 != 0) Utf::AppendUtf8(out, Utf::kReplacement);
    return out;
}

std::string DecodeUtf32(std::string_view b, bool bigEndian) {
    std::string out;
    out.reserve(b.size() / 4);
    for (std::size_t i = 0; i + 3 < b.size(); i += 4) {
        char32_t c = 0;
        // Takes the most significant byte first: little-endian 41 00 00 00 is read from index 3
        // down to 0 and gives 0x41.
        for (std::size_t k = 0; k < 4; ++k) c = (c << 8) | At(b, i + (bigEndian ? k : 3 - k));
        Utf::AppendUtf8(out, c);  // surrogates and values above U+10FFFF become U+FFFD
    }
    if (b.size() % 4 != 0) Utf::AppendUtf8(out, Utf::kReplacement);
    return out;
}

}  // namespace

TextEncoding TextFileEncoding::Detect(std::string_view b) {
    using namespace std::string_view_literals;
    if (StartsWith(b, "\xEF\xBB\xBF"sv)) return TextEncoding::Utf8WithMark;
    // The sv suffix keeps the length of the literal; as a plain C string this mark would end at
    // its first zero byte.
    if (StartsWith(b, "\x00\x00\xFE\xFF"sv)) return TextEncoding::Utf32BE;
    if (StartsWith(b, "\xFF\xFE\x00\x00"sv)) return TextEncoding::Utf32LE;  // before UTF-16 LE: its mark begins so
    if (StartsWith(b, "\xFE\xFF"sv)) return TextEncoding::Utf16BE;
    if (StartsWith(b, "\xFF\xFE"sv)) return TextEncoding::Utf16LE;
    return TextEncoding::Utf8;
}

std::string TextFileEncoding::Decode(std::string_view bytes) {
    switch (Detect(bytes)) {
        case TextEncoding::Utf8WithMark: return Utf::Sanitize(bytes.substr(3));
        case TextEncoding::Utf16LE: return DecodeUtf16(bytes.substr(2), false);
        case TextEncoding::Utf16BE: return DecodeUtf16(bytes.substr(2), true);
        case TextEncoding::Utf32LE: return DecodeUtf32(bytes.substr(4), false);
        case TextEncoding::Utf32BE: return DecodeUtf32(bytes.substr(4), true);
        case TextEncoding::Utf8: break;
    }
    return Utf::Sanitize(bytes);
}

std::string TextFileEncoding::Decode(std::span<const std::uint8_t> bytes) {
    return Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> TextFileEncoding::Encode(std::string_view text) {
    const std::string clean = Utf::Sanitize(text);
    return std::vector<std::uint8_t>(clean.begin(), clean.end());
}

}  // namespace engine
