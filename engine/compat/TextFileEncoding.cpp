#include "engine/compat/TextFileEncoding.h"

#include "engine/compat/Utf.h"

namespace engine {
namespace {

bool StartsWith(std::span<const std::uint8_t> b, std::initializer_list<std::uint8_t> mark) {
    if (b.size() < mark.size()) return false;
    std::size_t i = 0;
    for (auto m : mark)
        if (b[i++] != m) return false;
    return true;
}

std::string DecodeUtf16(std::span<const std::uint8_t> b, bool bigEndian) {
    std::u16string units;
    units.reserve(b.size() / 2);
    for (std::size_t i = 0; i + 1 < b.size(); i += 2)
        units.push_back(static_cast<char16_t>(bigEndian ? (b[i] << 8) | b[i + 1] : (b[i + 1] << 8) | b[i]));
    std::string out = Utf::Utf16ToUtf8(units);
    if (b.size() % 2 != 0) Utf::AppendUtf8(out, Utf::kReplacement);
    return out;
}

std::string DecodeUtf32(std::span<const std::uint8_t> b, bool bigEndian) {
    std::string out;
    out.reserve(b.size() / 4);
    for (std::size_t i = 0; i + 3 < b.size(); i += 4) {
        const char32_t c = bigEndian ? (char32_t{b[i]} << 24) | (char32_t{b[i + 1]} << 16) | (char32_t{b[i + 2]} << 8) | b[i + 3]
                                     : (char32_t{b[i + 3]} << 24) | (char32_t{b[i + 2]} << 16) | (char32_t{b[i + 1]} << 8) | b[i];
        Utf::AppendUtf8(out, c);  // surrogates and values above U+10FFFF become U+FFFD
    }
    if (b.size() % 4 != 0) Utf::AppendUtf8(out, Utf::kReplacement);
    return out;
}

}  // namespace

std::string TextFileEncoding::Decode(std::span<const std::uint8_t> bytes) {
    // UTF-32 LE before UTF-16 LE: its mark begins with the UTF-16 LE one.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return DecodeUtf32(bytes.subspan(4), false);
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return DecodeUtf32(bytes.subspan(4), true);
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) bytes = bytes.subspan(3);
    else if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUtf16(bytes.subspan(2), false);
    else if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeUtf16(bytes.subspan(2), true);
    return Utf::Sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> TextFileEncoding::Encode(std::string_view text) {
    const std::string clean = Utf::Sanitize(text);
    return std::vector<std::uint8_t>(clean.begin(), clean.end());
}

}  // namespace engine
