#pragma once
// Upper and lower case with the invariant table: Latin (ASCII, Latin-1, Extended-A and B,
// Extended Additional), Greek and Cyrillic map one code point to one code point; every other
// script, and letters without a single-letter counterpart (such as U+00DF), stay unchanged.
// Text is UTF-8; invalid bytes come out as U+FFFD.
#include <string>
#include <string_view>

namespace engine {

class InvariantCase {
public:
    static char32_t ToUpper(char32_t c);
    static char32_t ToLower(char32_t c);
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
};

}  // namespace engine
