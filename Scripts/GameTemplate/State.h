/*
 * Fixes the integer value of each game state and pairs the states with their names, for code that
 * needs them as text.
 */
#pragma once
// The game's states. UNLOCK, MEMORY_META and MYSTERY_BOX are never entered but keep their
// values.
#include <cstdint>
#include <span>

#include "engine/assets/EnumNames.h"

namespace Hollowmere::GameTemplate {

enum class State : std::int32_t {
    MENU = 0,
    INGAME = 1,
    WIN = 2,
    LOSE = 3,
    UNLOCK = 4,
    SKIN = 5,
    SETTINGS = 6,
    CHEST_ROOM = 7,
    MEMORY_META = 8,
    MYSTERY_BOX = 9,
};

// The argument's type alone selects this overload; its value is ignored. A new state needs its own
// entry in the table.
inline std::span<const engine::EnumName> EnumNames(State) {
    static constexpr engine::EnumName names[] = {
        {"MENU", State::MENU},
        {"INGAME", State::INGAME},
        {"WIN", State::WIN},
        {"LOSE", State::LOSE},
        {"UNLOCK", State::UNLOCK},
        {"SKIN", State::SKIN},
        {"SETTINGS", State::SETTINGS},
        {"CHEST_ROOM", State::CHEST_ROOM},
        {"MEMORY_META", State::MEMORY_META},
        {"MYSTERY_BOX", State::MYSTERY_BOX},
    };
    // The span stays valid after the return because the table is static.
    return names;
}

}  // namespace Hollowmere::GameTemplate
