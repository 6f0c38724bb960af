#pragma once
// One count for everything in the UI that can change what a canvas draws or what a ray cast
// hits: geometry and material marked dirty, tints and culling, canvas groups, masks, canvas
// settings, rect transforms moving or resizing, UI components turning on or off, a font's atlas
// gaining a page. Together with the hierarchy count (parents and sibling order) it tells a
// canvas in one compare that its last gather still holds.
//
// What it cannot see, a canvas checks itself: plain transforms below it (their poses move the
// graphics under them without a word) and masks above it.
#include <cstdint>

#include "engine/scene/Transform.h"

namespace engine::detail {

inline std::uint64_t g_uiChanges = 1;

inline void UIChanged() { ++g_uiChanges; }

// Moves on with either count: both only grow, so their sum does too.
inline std::uint64_t UIStateKey() { return g_uiChanges + Transform::hierarchyCount(); }

}  // namespace engine::detail
