#pragma once
// Where content sits in a rectangle: rows from the top, columns from the left.
#include <span>

#include "engine/assets/EnumNames.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1 from the left / from the top.
inline float HorizontalAlignmentOf(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float VerticalAlignmentOf(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

inline std::span<const EnumName> EnumNames(TextAnchor) {
    static constexpr EnumName names[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
    return names;
}

}  // namespace engine
