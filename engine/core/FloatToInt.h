#pragma once
// The one checked float-to-int conversion of the engine: truncation toward zero, and the type's
// minimum for NaN, infinities and out-of-range values (what the content and saved values were
// made against, and never undefined behaviour).
#include <cstdint>
#include <limits>

namespace engine {

constexpr std::int32_t FloatToInt(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

constexpr std::int64_t FloatToLong(double value) {
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace engine
