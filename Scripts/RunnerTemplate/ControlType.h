#pragma once
// How the runner moves: not at all, forward with swipes turning it, or along its path's points
// with swipes moving its pawn sideways.
#include <cstdint>
#include <span>

#include "engine/assets/EnumNames.h"

namespace Hollowmere::RunnerTemplate {

enum class ControlType : std::int32_t { NONE = 0, ROTATION_CONTROL = 1, TRANSLATION_CONTROL = 2 };

inline std::span<const engine::EnumName> EnumNames(ControlType) {
    static constexpr engine::EnumName names[] = {{"NONE", ControlType::NONE},
                                                 {"ROTATION_CONTROL", ControlType::ROTATION_CONTROL},
                                                 {"TRANSLATION_CONTROL", ControlType::TRANSLATION_CONTROL}};
    return names;
}

}  // namespace Hollowmere::RunnerTemplate
