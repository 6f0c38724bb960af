#pragma once
// Base64 with the standard alphabet and '=' padding, as the runtime's converter writes and
// reads it. Decoding skips spaces, tabs and line breaks; any other stray character, a wrong
// length or misplaced padding raises FormatError.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> Decode(std::string_view text);
    static std::optional<std::vector<std::uint8_t>> TryDecode(std::string_view text);
};

}  // namespace engine
