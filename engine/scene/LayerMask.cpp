/*
 * Turns layer names into indices and bit masks through one function-local static table, filled
 * with the defaults on first use. Renames show in later lookups; masks already built keep their
 * bits.
 */
#include "engine/scene/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, 32> Defaults() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = Defaults();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them, slot 3 by default.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // Layers 0 and 5 give 1 | 32 = 33; the unsigned 1 keeps the shift for layer 31 well
        // defined.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        Log::Error("Layer index out of range: " + std::to_string(layer));
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = Defaults(); }

}  // namespace engine
