#pragma once
// Names for enum values in content and records. An enum gets names by declaring, next to it
// (found by argument-dependent lookup), a function returning its table:
//
//   enum class Lane { Left, Middle, Right };
//   inline std::span<const engine::EnumName> EnumNames(Lane) {
//       static constexpr engine::EnumName names[] = {{"Left", Lane::Left}, {"Middle", Lane::Middle},
//                                                    {"Right", Lane::Right}};
//       return names;
//   }
//
// Readers then accept a name or a number, and writers write the name (the number when a value
// has no name). An enum without a table is read and written by value.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

struct EnumName {
    std::string_view name;
    std::int64_t value = 0;

    template <class E, class = std::enable_if_t<std::is_enum_v<E> || std::is_integral_v<E>>>
    constexpr EnumName(std::string_view n, E v) : name(n), value(static_cast<std::int64_t>(v)) {}
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumName>>;
};

// The name of a value, or nothing when the table has none for it.
std::optional<std::string_view> EnumNameOf(std::span<const EnumName> names, std::int64_t value);
// The value of a name (exact match), or nothing.
std::optional<std::int64_t> EnumValueOf(std::span<const EnumName> names, std::string_view name);

}  // namespace engine
