#pragma once
// Layer names (0-31) and masks. Names come from content (SetLayerName at start-up); the built-in
// defaults are "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4), "UI" (5).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(value) >> layer & 1u) != 0;
    }

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Mask of the named layers (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    static void ResetLayerNames();
};

}  // namespace engine
