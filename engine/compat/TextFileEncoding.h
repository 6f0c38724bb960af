#pragma once
// The encoding of text files: reads detect a UTF-8, UTF-16 (LE/BE) or UTF-32 (LE/BE) byte-order
// mark and drop it, and read UTF-8 when there is none; damaged sequences become U+FFFD. Writes
// are UTF-8 without a mark, newlines as given.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextFileEncoding {
public:
    static std::string Decode(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> Encode(std::string_view text);
};

}  // namespace engine
