#pragma once
// Which gesture of SimpleGameControls starts a level from the sample game's menu.
#include <cstdint>
#include <span>

#include "engine/assets/EnumNames.h"

namespace Hollowmere::GameTemplate::Snippets {

enum class GestureToStart : std::int32_t { TAP = 0, RELEASE = 1, MOVE = 2 };

inline std::span<const engine::EnumName> EnumNames(GestureToStart) {
    static constexpr engine::EnumName names[] = {
        {"TAP", GestureToStart::TAP}, {"RELEASE", GestureToStart::RELEASE}, {"MOVE", GestureToStart::MOVE}};
    return names;
}

}  // namespace Hollowmere::GameTemplate::Snippets
