#pragma once
// Layout passes over a RectTransform tree.
//
// A pass computes the horizontal inputs (children before parents), applies the horizontal
// controllers (parents before children; self-fitting ones before groups on the same object),
// then does the same vertically, so heights can depend on the widths just set.
//
// MarkLayoutForRebuild queues the topmost rect of the chain of layout groups above `rect`; the
// queue is rebuilt in the frame's layout phase, each root once. Marks raised by a rebuild for
// the root being rebuilt are dropped (they are its own doing).
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine
