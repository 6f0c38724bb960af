#pragma once
// Float lanes: the update's form for many plain float tweens made together.
//
// Tweens that follow one another in the active list and in the table (the same chunk, slot after
// slot), run by one float setter type with the same ease (Linear, InQuad or OutQuad), loops that
// restart, no target and nothing else to call, were each advanced the same way on the last
// update. A lane copies what advancing them reads (position, duration, its reciprocal, start,
// change, setter) into the chunk's lane columns, so that the next updates read those columns
// and no record: the positions are computed a block at a time in vector registers, then each
// tween in order commits its position and calls its setter.
//
// While a lane lives, its columns hold where its tweens stand and their records do not. Anything
// else the manager is asked (an entry point, a handle's position query) first writes the
// positions back and drops every lane (TweenManager::SettleLanes); an update forms lanes again
// only when nothing was asked since the one before. A tween that reaches the end of its loop
// leaves its lane (its position written back, the lane split around it) and takes the general
// step.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/tween/Ease.h"
#include "engine/tween/detail/TweenRecord.h"
#include "engine/tween/detail/ValueTween.h"

namespace engine::detail {

struct LaneSegment {
    std::uint32_t first = 0;  // record index of the first tween; the others follow it in the table
    std::uint32_t count = 0;
    RunFunction run = nullptr;  // the lane's runner (its setter type and ease)
    bool unscaled = false;
};

// Shorter runs stay with the records: a lane costs a look-up per update to find it.
inline constexpr std::uint32_t kMinLane = 16;
// Positions and values computed ahead of the setters, per block.
inline constexpr std::uint32_t kLaneBlock = 64;

template <class Write> inline constexpr bool kHasLane = false;
template <class S> inline constexpr bool kHasLane<DirectScalar<float, S>> = true;
template <class Write> struct LaneSetter;
template <class S> struct LaneSetter<DirectScalar<float, S>> { using type = S; };

// The eases of the quickest runs at progress t (a float, or four of them), inside the loop.
template <Ease E, class T> [[gnu::always_inline]] inline T RunEase(T t) {
    if constexpr (E == Ease::Linear) {
        return t;
    } else if constexpr (E == Ease::OutQuad) {
        return -t * (t - 2.0f);
    } else {
        static_assert(E == Ease::InQuad, "the quickest runs take Linear, OutQuad and InQuad");
        return t * t;
    }
}

// The eased value of one tween at a position within its loop.
template <Ease E> [[gnu::always_inline]] inline float LaneEase(float position, float inverseDuration) {
    return position <= 0.0f ? 0.0f : RunEase<E>(position * inverseDuration);
}

// For n tweens of a lane's columns (from slot `at`): the position after dt and the value there.
// The same operations in the same order as LaneEase and DirectScalar::Apply, four at a time.
template <Ease E>
inline void LaneStep(const LaneColumns& c, std::uint32_t at, std::uint32_t n, float dt, float* next, float* value) {
    using F4 = float __attribute__((vector_size(16)));
    using I4 = std::int32_t __attribute__((vector_size(16)));
    std::uint32_t j = 0;
    for (; j + 4 <= n; j += 4) {
        F4 p, inv, start, change;
        std::memcpy(&p, c.position + at + j, sizeof p);
        std::memcpy(&inv, c.inverseDuration + at + j, sizeof inv);
        std::memcpy(&start, c.start + at + j, sizeof start);
        std::memcpy(&change, c.change + at + j, sizeof change);
        p = p + dt;
        F4 eased = RunEase<E>(p * inv);
        const I4 atOrBeforeStart = p <= 0.0f;
        eased = reinterpret_cast<F4>(reinterpret_cast<I4>(eased) & ~atOrBeforeStart);
        const F4 v = start + change * eased;
        std::memcpy(next + j, &p, sizeof p);
        std::memcpy(value + j, &v, sizeof v);
    }
    for (; j < n; ++j) {
        const float p = c.position[at + j] + dt;
        next[j] = p;
        value[j] = c.start[at + j] + c.change[at + j] * LaneEase<E>(p, c.inverseDuration[at + j]);
    }
}

}  // namespace engine::detail
