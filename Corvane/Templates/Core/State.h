#pragma once
// The template's game states. Same members and values as the game's own states, but a type of
// its own: a game is built on one frame or the other.
#include <span>

#include "engine/assets/EnumNames.h"

namespace Corvane::Templates::Core {

enum class State {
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

inline std::span<const engine::EnumName> EnumNames(State) {
    static constexpr engine::EnumName names[] = {{"MENU", State::MENU},
                                                 {"INGAME", State::INGAME},
                                                 {"WIN", State::WIN},
                                                 {"LOSE", State::LOSE},
                                                 {"UNLOCK", State::UNLOCK},
                                                 {"SKIN", State::SKIN},
                                                 {"SETTINGS", State::SETTINGS},
                                                 {"CHEST_ROOM", State::CHEST_ROOM},
                                                 {"MEMORY_META", State::MEMORY_META},
                                                 {"MYSTERY_BOX", State::MYSTERY_BOX}};
    return names;
}

}  // namespace Corvane::Templates::Core
