#pragma once
// The per-tween record the manager updates every frame. Kept to one cache line: everything a
// running tween needs per update is here; callbacks, ids and rarely used options live in
// TweenExtras, value data in the tween's value pool.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine::detail {

class ValuePool;

namespace flag {
enum : std::uint32_t {
    Playing = 1u << 0,
    DelayDone = 1u << 1,
    Started = 1u << 2,      // OnStart / OnPlay fired once
    StartupDone = 1u << 3,  // start values captured
    Complete = 1u << 4,
    Killed = 1u << 5,
    AutoKill = 1u << 6,
    Unscaled = 1u << 7,
    Relative = 1u << 8,
    From = 1u << 9,          // from the given end value to the current one
    FromValue = 1u << 10,    // from an explicit value to the end value
    FromRelative = 1u << 11, // that explicit value is relative to the current one
    SpeedBased = 1u << 12,
    Snapping = 1u << 13,
    Blendable = 1u << 14,
    Sequence = 1u << 15,   // this record is a sequence
    Sequenced = 1u << 16,  // this record is nested in a sequence
    HasExtras = 1u << 17,
    HasOnUpdate = 1u << 18,
    HasTimeScale = 1u << 19,
    EaseParams = 1u << 20,  // overshoot / period differ from the defaults
    Free = 1u << 21,        // slot not in use
};
}  // namespace flag

struct TweenRecord {
    float position = 0.0f;  // within the current loop
    float duration = 0.0f;  // of one loop (the speed until startup for speed-based tweens)
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    std::int32_t loops = 1;  // -1 forever
    std::int32_t completedLoops = 0;
    std::uint32_t flags = flag::Free;
    std::uint32_t generation = 1;
    ObjectId target;
    ValuePool* pool = nullptr;  // null for sequences and value-less tweens
    std::uint32_t slot = 0;     // in the pool, or in the sequence table
    std::uint32_t extras = 0;   // index + 1 in the extras table, 0 for none
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
};

static_assert(sizeof(TweenRecord) <= 64, "keep the hot tween record within one cache line");

}  // namespace engine::detail
