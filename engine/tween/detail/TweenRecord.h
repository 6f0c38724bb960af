#pragma once
// The per-tween record, in two cache lines kept apart: the hot one holds everything a running
// tween needs per update, including (for scalar tweens with a small setter) the start, the change
// and the setter itself, so an update touches one line per tween; the cold one holds what only
// starts, loop ends and control read.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/detail/SlotArray.h"

namespace engine {
class TweenManager;
}

namespace engine::detail {

class ValuePool;
struct TweenRecord;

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
    From = 1u << 9,           // from the given end value to the current one
    FromValue = 1u << 10,     // from an explicit value to the end value
    FromRelative = 1u << 11,  // that explicit value is relative to the current one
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

// Where an update stands in the manager's list of active tweens.
struct RunState {
    const std::uint32_t* active;
    std::size_t at;  // the tween being advanced
    std::size_t count;
    float scaled;
    float unscaled;
    // The record index where the next float lane starts (kNoLane for none): a run stops there,
    // since the lane, not the records, holds where its tweens stand.
    std::uint32_t laneStart;
};
inline constexpr std::uint32_t kNoLane = ~std::uint32_t{0};

// Advances the tween at state.at and those after it that share this function, as long as each
// is playing inside its current loop with nothing to call but its value's setter; moves state.at
// past the last one advanced (not at all when the first one needs the general step).
using RunFunction = void (*)(TweenManager& manager, RunState& state);

struct TweenCold;

// One cache line per tween, read on every update.
struct alignas(64) TweenRecord {
    float position = 0.0f;  // within the current loop
    float duration = 0.0f;  // of one loop (the speed until startup for speed-based tweens)
    std::uint32_t flags = flag::Free;
    // Next to the flags, so that a run checks the three in one compare (StateWord).
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    std::uint16_t unused = 0;
    ObjectId target;
    RunFunction run = nullptr;
    alignas(8) std::byte payload[24] = {};  // the value kind's own per-update data
    float inverseDuration = 0.0f;           // 1 / duration (0 for none), kept with duration
    std::int32_t completedLoops = 0;

    // The flags in the low half, the ease and the loop type above them.
    std::uint64_t StateWord() const {
        std::uint64_t word;
        std::memcpy(&word, reinterpret_cast<const std::byte*>(this) + offsetof(TweenRecord, flags), sizeof word);
        return word;
    }
    static constexpr std::uint64_t StateOf(std::uint32_t flags, Ease ease, LoopType loopType) {
        return flags | static_cast<std::uint64_t>(ease) << 32 | static_cast<std::uint64_t>(loopType) << 40;
    }
    static constexpr std::uint64_t kEaseAndLoop = 0xFFFFull << 32;

    // The rest of this tween's record, in the table's other half.
    inline TweenCold& cold();
    inline const TweenCold& cold() const;
};

// What only starts, loop ends and control read.
struct alignas(64) TweenCold {
    std::uint32_t generation = 1;  // moves on when the tween is killed; handles compare it
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    std::int32_t loops = 1;        // -1 forever
    std::uint32_t extras = 0;      // index + 1 in the extras table, 0 for none
    ValuePool* pool = nullptr;     // null for sequences and value-less tweens
    std::uint32_t slot = 0;        // in the pool, or in the sequence table
    RunFunction direct = nullptr;  // the run over the payload, when the kind offers one
};

static_assert(sizeof(TweenRecord) == 64 && sizeof(TweenCold) == 64, "both halves are one cache line");
static_assert(std::endian::native == std::endian::little &&
                  offsetof(TweenRecord, ease) == offsetof(TweenRecord, flags) + 4 &&
                  offsetof(TweenRecord, loopType) == offsetof(TweenRecord, flags) + 5 &&
                  offsetof(TweenRecord, unused) == offsetof(TweenRecord, flags) + 6,
              "StateWord reads the flags, the ease and the loop type as one little-endian word");

// Records live in chunks holding the hot halves, then the cold halves, so that an update
// streams through hot lines only and the cold half sits a fixed distance from the hot one.
// A third part holds, column by column, what a float lane (detail/FloatLane.h) reads of the
// tweens it runs; it is written only when a lane forms.
struct LaneColumns {
    static constexpr std::size_t kSetterBytes = 16;
    float position[1024];
    float duration[1024];
    float inverseDuration[1024];
    float start[1024];
    float change[1024];
    alignas(16) std::byte setter[kSetterBytes * 1024];
};

struct RecordLayout {
    static constexpr std::uint32_t kChunkSize = 1024;
    struct Chunk {
        alignas(64) std::byte hot[sizeof(TweenRecord) * kChunkSize];
        std::byte cold[sizeof(TweenCold) * kChunkSize];
        alignas(64) LaneColumns lane;
    };
    static TweenRecord* At(Chunk& c, std::uint32_t i) {
        return std::launder(reinterpret_cast<TweenRecord*>(c.hot + i * sizeof(TweenRecord)));
    }
    static const TweenRecord* At(const Chunk& c, std::uint32_t i) {
        return std::launder(reinterpret_cast<const TweenRecord*>(c.hot + i * sizeof(TweenRecord)));
    }
    static void Construct(Chunk& c, std::uint32_t i) {
        ::new (static_cast<void*>(c.hot + i * sizeof(TweenRecord))) TweenRecord();
        ::new (static_cast<void*>(c.cold + i * sizeof(TweenCold))) TweenCold();
    }
    static void Destroy(Chunk&, std::uint32_t) {}
};
static_assert(std::is_trivially_destructible_v<TweenRecord> && std::is_trivially_destructible_v<TweenCold>,
              "records end without a destructor call");

class RecordTable : public SlotTable<RecordLayout> {
public:
    static constexpr std::size_t kColdOffset = offsetof(RecordLayout::Chunk, cold);

    TweenRecord& operator[](std::uint32_t index) { return *RecordLayout::At(ChunkOf(index), index % kChunkSize); }
    const TweenRecord& operator[](std::uint32_t index) const {
        return *RecordLayout::At(ChunkOf(index), index % kChunkSize);
    }
    // The lane columns of the record's chunk (the record's own entries at index % kChunkSize).
    LaneColumns& Lane(std::uint32_t index) { return ChunkOf(index).lane; }
};

inline TweenCold& TweenRecord::cold() {
    return *reinterpret_cast<TweenCold*>(reinterpret_cast<char*>(this) + RecordTable::kColdOffset);
}
inline const TweenCold& TweenRecord::cold() const {
    return *reinterpret_cast<const TweenCold*>(reinterpret_cast<const char*>(this) + RecordTable::kColdOffset);
}
}  // namespace engine::detail
