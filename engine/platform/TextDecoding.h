#pragma once
// Text file bytes to UTF-8 text, the way every text read in the engine goes.
//
// A byte-order mark picks the encoding (UTF-8, UTF-16 LE/BE, UTF-32 LE/BE) and is dropped;
// without one the bytes are UTF-8. Malformed sequences become U+FFFD, one per maximal invalid
// subpart, as the source runtime's decoders do, so the result is always valid UTF-8.
// Writes need no counterpart: text is written as UTF-8 without a mark, newlines as given.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class TextEncoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// The encoding a file's first bytes announce (Utf8 when there is no mark).
TextEncoding DetectTextEncoding(std::string_view bytes);

std::string DecodeText(std::string_view bytes);

// True when the bytes are well-formed UTF-8 (no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Reads the code point at pos and moves pos past it; a malformed sequence gives U+FFFD and
// moves past its maximal invalid subpart. pos must be below text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
