#pragma once
// What tells a canvas unit that its last gather no longer holds.
//
// - The UI change count, for what can change any canvas or their order: canvases turning on or
//   off and their settings, masks, a font's atlas gaining a page. Together with the hierarchy
//   count (parents and sibling order) it tells every unit in one compare that its last gather
//   still holds.
// - Changes confined to what one object draws (a graphic's geometry, material, tint or culling,
//   a graphic turning on or off, a rect transform moving or resizing) mark only the units that
//   draw it now and that gathered its graphics last (UIChangedAt); a canvas group marks those of
//   everything below it as well (UIChangedBelow). The other units keep their gathers.
// - Of those, the ones that leave every graphic drawn where it was in the walk (a rect moved or
//   resized, geometry, material or tint changed: UIDrawnChangedAt) name the object, and the unit
//   then looks again only at the graphics at and below the objects named; a graphic turning on,
//   off or culled, or a group, has the unit walk all it holds again.
//
// What neither can see, a unit checks itself: plain transforms below it (their poses move the
// graphics under them without a word) and masks above it.
#include <cstdint>

#include "engine/scene/Transform.h"

namespace engine {
class GameObject;
}

namespace engine::detail {

inline std::uint64_t g_uiChanges = 1;

inline void UIChanged() { ++g_uiChanges; }

// Moves on with either count: both only grow, so their sum does too.
inline std::uint64_t UIStateKey() { return g_uiChanges + Transform::hierarchyCount(); }

void UIChangedAt(const GameObject* go);
void UIDrawnChangedAt(const GameObject* go);
void UIChangedBelow(const GameObject* go);
// A unit gathers and takes its marks: a mark made after it is new even when it repeats the last.
void MarksTaken();

}  // namespace engine::detail
