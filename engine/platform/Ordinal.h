#pragma once
// Ordinal text order of the source runtime: UTF-16 code unit by code unit. For UTF-8 text this
// is code point order except that characters above U+FFFF (surrogate pairs) sort before
// U+E000..U+FFFF. File listings and resource paths are sorted with it.
#include <string_view>

namespace engine {

int CompareOrdinal(std::string_view a, std::string_view b);

struct OrdinalLess {
    bool operator()(std::string_view a, std::string_view b) const { return CompareOrdinal(a, b) < 0; }
};

}  // namespace engine
