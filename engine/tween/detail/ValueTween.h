#pragma once
// The value kind for plain values over a getter / setter (float, double, int, 2D/3D/4D vectors,
// colours), with per-component constraints (one axis, alpha only) and blending.
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/tween/detail/TweenRecord.h"
#include "engine/tween/detail/ValuePool.h"
#include "engine/tween/detail/ValueTraits.h"

namespace engine::detail {

template <class V> struct ValueTween {
    using M = ValueMath<V>;

    // The setter and the two values it needs first: what an update touches.
    std::function<void(V)> setter;
    V start{};
    V change{};
    unsigned mask = M::kAll;  // components driven
    V end{};                  // as given until startup (relative to the start if asked)
    V from{};                 // explicit from value
    V last{};                 // blendable: the offset applied so far
    std::function<V()> getter;

    float Startup(std::uint32_t flags) {
        const V current = getter();
        if (flags & flag::FromValue) {
            start = (flags & flag::FromRelative) ? M::Add(current, from) : from;
            if (flags & flag::Relative) end = M::Add(current, end);
        } else if (flags & flag::From) {
            start = (flags & flag::Relative) ? M::Add(current, end) : end;
            end = current;
        } else {
            start = current;
            if (flags & flag::Relative) end = M::Add(current, end);
        }
        Settle(current, flags);
        return M::Magnitude(change, mask);
    }

    void Apply(float eased, int loop, std::uint32_t flags) {
        V v;
        if (flags & flag::Blendable) {
            // Offsets from a zero base, so that several tweens on one value add up.
            v = M::AddScaled(V{}, change, loop ? static_cast<float>(loop) + eased : eased);
            if (flags & flag::Snapping) v = M::Snap(v);
            const V step = M::Sub(v, last);
            last = v;
            setter(M::Add(getter(), step));
            return;
        }
        if (eased == 1.0f && loop == 0) {
            v = end;
        } else {
            v = loop ? M::AddScaled(start, change, static_cast<float>(loop)) : start;
            v = M::AddScaled(v, change, eased);
        }
        if (flags & flag::Snapping) v = M::Snap(v);
        if (mask != M::kAll) v = M::Merge(getter(), v, mask);
        setter(v);
    }

    bool Edit(ValueEdit edit, const void* value, std::type_index type, std::uint32_t flags) {
        const Edited e = EditValues(edit, value, type, flags, start, end, &from, &M::Add, [this] { return getter(); });
        if (e == Edited::Moved) Settle(start, flags);
        return e != Edited::No;
    }

    // Scalar tweens keep start and change at the head of the record's payload, the setter after.
    void Publish(std::byte* payload) const {
        if constexpr (std::is_same_v<V, float> || std::is_same_v<V, int>) {
            std::memcpy(payload, &start, sizeof(V));
            std::memcpy(payload + sizeof(V), &change, sizeof(V));
        }
    }

private:
    // Components that are not driven follow the target; the change covers the driven ones.
    void Settle(const V& current, std::uint32_t flags) {
        if (mask != M::kAll) {
            start = M::Merge(current, start, mask);
            end = M::Merge(current, end, mask);
        }
        change = M::Sub(end, start);
        if (mask != M::kAll) change = M::Merge(V{}, change, mask);
        if (flags & flag::Blendable) last = V{};
    }
};

// The direct apply of a scalar tween whose setter is small enough to live in the payload: the
// setter inlined into the manager's run over such tweens.
template <class V, class S>
constexpr bool kDirectScalar = (std::is_same_v<V, float> || std::is_same_v<V, int>)&&std::is_trivially_copyable_v<S> &&
                               sizeof(S) <= sizeof(TweenRecord::payload) - 8 && alignof(S) <= 8;

template <class V, class S> struct DirectScalar {
    static constexpr std::size_t kSetterOffset = 8;

    static void Install(TweenRecord& r, const S& setter) {
        ::new (static_cast<void*>(r.payload + kSetterOffset)) S(setter);
    }

    static const S& Setter(const TweenRecord& r) {
        return *std::launder(reinterpret_cast<const S*>(r.payload + kSetterOffset));
    }

    static void Apply(TweenRecord& r, float eased, int loop) {
        V start, change;
        std::memcpy(&start, r.payload, sizeof(V));
        std::memcpy(&change, r.payload + sizeof(V), sizeof(V));
        using M = ValueMath<V>;
        V v = loop ? M::AddScaled(start, change, static_cast<float>(loop)) : start;
        v = M::AddScaled(v, change, eased);
        (*std::launder(reinterpret_cast<S*>(r.payload + kSetterOffset)))(v);
    }
};

}  // namespace engine::detail
