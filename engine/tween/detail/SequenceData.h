#pragma once
// What a sequence holds: its nested tweens and callbacks on one timeline.
#include <cstdint>
#include <vector>

#include "engine/tween/detail/TweenExtras.h"

namespace engine::detail {

struct SequenceItem {
    float start = 0.0f;       // on the sequence's timeline
    float span = 0.0f;        // all loops of the nested tween (0 for a callback)
    std::uint32_t child = 0;  // record index of the nested tween
    TweenCallback callback;   // set for a callback item
    bool IsCallback() const { return static_cast<bool>(callback); }
};

struct SequenceData {
    std::vector<SequenceItem> items;  // by start time; equal starts keep the order they were added
    float lastTime = 0.0f;            // where the nested tweens were last driven to
    float lastInsert = 0.0f;          // where the last tween went in (Join puts the next one there)
    bool fresh = true;                // at the start of a pass from 0: callbacks at 0 are due
};

}  // namespace engine::detail
