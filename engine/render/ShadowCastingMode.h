#pragma once
// How a renderer takes part in shadows. Kept for content and code that sets it; the devices draw
// no shadows yet, so every mode draws the object as On does.
#include <span>

#include "engine/assets/EnumNames.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

inline std::span<const EnumName> EnumNames(ShadowCastingMode) {
    static constexpr EnumName names[] = {{"Off", ShadowCastingMode::Off},
                                         {"On", ShadowCastingMode::On},
                                         {"TwoSided", ShadowCastingMode::TwoSided},
                                         {"ShadowsOnly", ShadowCastingMode::ShadowsOnly}};
    return names;
}

}  // namespace engine
