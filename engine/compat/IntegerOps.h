#pragma once
// Integer semantics of the runtime the game was written for.
//
// Its int arithmetic was unchecked: sums and products wrap modulo 2^32. C++ leaves signed
// overflow undefined, so every place where the source could overflow goes through these
// helpers. Float-to-int conversion has one checked helper: NaN, infinities and values outside
// the int range give INT_MIN, which is what the original platform produced.
#include <cstdint>
#include <limits>

#include "engine/compat/Errors.h"
#include "engine/core/FloatToInt.h"

namespace engine {

namespace unchecked {

constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Mul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Neg(std::int32_t a) { return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a)); }

constexpr std::int64_t Add(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
constexpr std::int64_t Sub(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
constexpr std::int64_t Mul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// Division and remainder trap even in unchecked code on the original platform: a zero divisor
// and INT_MIN / -1 raise errors instead of crashing the process.
inline std::int32_t Div(std::int32_t a, std::int32_t b) {
    if (b == 0) throw DivideByZeroError();
    if (b == -1 && a == std::numeric_limits<std::int32_t>::min())
        throw OverflowError("Arithmetic operation resulted in an overflow.");
    return a / b;
}
inline std::int32_t Rem(std::int32_t a, std::int32_t b) {
    if (b == 0) throw DivideByZeroError();
    if (b == -1) return 0;
    return a % b;
}

}  // namespace unchecked

// Counters that must neither wrap nor overflow (balances, level numbers): sums stop at the
// ends of the int range.
namespace saturating {

constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}
constexpr std::int32_t Sub(std::int32_t a, std::int32_t b) {
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    if (difference > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (difference < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(difference);
}

}  // namespace saturating

}  // namespace engine
