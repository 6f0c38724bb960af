/*
 * Defines a small set of numbered audio events and a table that pairs each enumerator with its
 * name.
 */
#pragma once
// The audio demo's events: the manager's fallback enumeration when the game registers none.
#include <span>

#include "engine/assets/EnumNames.h"

namespace Corvane {

enum class DEMO_AudioEvents {
    None = 0,
    Solo_OneShot = 1,
    Solo_Loop = 2,
    Multi_OneShot = 3,
    Multi_Loop = 4,
    AmbienceMusic = 5,
    Coin = 6
};

// The unnamed parameter only selects this overload by type; its value is not read. The table is
// static, so the returned span stays valid after the call. A new enumerator needs its own entry
// here.
inline std::span<const engine::EnumName> EnumNames(DEMO_AudioEvents) {
    using E = DEMO_AudioEvents;
    static constexpr engine::EnumName names[] = {{"None", E::None},
                                                 {"Solo_OneShot", E::Solo_OneShot},
                                                 {"Solo_Loop", E::Solo_Loop},
                                                 {"Multi_OneShot", E::Multi_OneShot},
                                                 {"Multi_Loop", E::Multi_Loop},
                                                 {"AmbienceMusic", E::AmbienceMusic},
                                                 {"Coin", E::Coin}};
    return names;
}

}  // namespace Corvane
