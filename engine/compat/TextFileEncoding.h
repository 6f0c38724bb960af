#pragma once
// Text file bytes to UTF-8 text, the way every text read in the engine goes (files, text assets,
// content, stored preferences).
//
// A byte-order mark picks the encoding (UTF-8, UTF-16 LE/BE, UTF-32 LE/BE) and is dropped;
// without one the bytes are UTF-8. Malformed sequences become U+FFFD, one per maximal invalid
// subpart (see Utf.h), so the result is always valid UTF-8. Writes are UTF-8 without a mark,
// newlines as given.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextEncoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

class TextFileEncoding {
public:
    // The encoding a file's first bytes announce (Utf8 when there is no mark).
    static TextEncoding Detect(std::string_view bytes);
    static std::string Decode(std::string_view bytes);
    static std::string Decode(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> Encode(std::string_view text);
};

}  // namespace engine
