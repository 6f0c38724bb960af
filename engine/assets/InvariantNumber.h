#pragma once
// Numbers as text in the invariant form that content and records use: '.' decimals, no
// groups, the shortest text that reads back to the same value, "NaN", "Infinity", "-Infinity".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class InvariantNumber {
public:
    static std::string Format(std::int64_t value);
    static std::string Format(float value);
    static std::string Format(double value);

    // The whole text must be the number (surrounding white space allowed); nothing otherwise.
    static std::optional<std::int64_t> ParseInteger(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace engine
