#pragma once
// The kind of project the toolkit serves; it selects the variants of the consent panels.
#include <cstdint>
#include <span>

#include "engine/assets/EnumNames.h"

namespace Corvane {

enum class ProjectType : std::int32_t { Production = 0, VZero = 1 };

inline std::span<const engine::EnumName> EnumNames(ProjectType) {
    static constexpr engine::EnumName names[] = {{"Production", ProjectType::Production},
                                                 {"VZero", ProjectType::VZero}};
    return names;
}

}  // namespace Corvane
