/*
 * Defines the kinds of track piece, their names as text, and the range tests that sort them into
 * groups.
 */
#pragma once
// Kinds of track piece. "Main" pieces are types 3 to 6, "grass" pieces 7 to 9.
#include <cstdint>
#include <span>

#include "engine/assets/EnumNames.h"

namespace Run {

enum class LevelBrickType : std::int32_t {
    None = 0,
    Start = 1,
    End = 2,
    Helicopter = 3,
    Bridge = 4,
    Bumper = 5,
    Raft = 6,
    Grass = 7,
    GrassShape = 8,
    GrassMotif = 9,
};

// The argument's value is ignored; its type picks the overload. The table is static, so the
// returned span stays valid, and a new kind needs its own row here.
inline std::span<const engine::EnumName> EnumNames(LevelBrickType) {
    using T = LevelBrickType;
    static constexpr engine::EnumName names[] = {
        {"None", T::None},
        {"Start", T::Start},
        {"End", T::End},
        {"Helicopter", T::Helicopter},
        {"Bridge", T::Bridge},
        {"Bumper", T::Bumper},
        {"Raft", T::Raft},
        {"Grass", T::Grass},
        {"GrassShape", T::GrassShape},
        {"GrassMotif", T::GrassMotif},
    };
    return names;
}

// Compares numbers, so the group must stay contiguous: a kind numbered between its ends joins it.
// None, Start and End fall in neither group.
inline bool IsMainBrick(LevelBrickType type) {
    return type >= LevelBrickType::Helicopter && type <= LevelBrickType::Raft;
}
inline bool IsGrassBrick(LevelBrickType type) {
    return type >= LevelBrickType::Grass && type <= LevelBrickType::GrassMotif;
}

}  // namespace Run
