#pragma once
// The value side of a tween: what it reads at startup and writes on every update.
//
// One pool per value kind holds the data of every tween of that kind (no heap object per tween).
// A kind is a struct with
//   float Startup(std::uint32_t flags);            captures start values, returns the size of the
//                                                  change (for speed-based tweens)
//   void Apply(float eased, int loop, std::uint32_t flags);   writes the value at that progress
//                                                  (loop: completed loops, for incremental ones)
//   bool Edit(ValueEdit, const void*, std::type_index, std::uint32_t flags);   typed value changes
// and optionally
//   void Publish(std::byte* payload) const;         copies what its direct apply reads into the
//                                                  record's payload (after startup and edits)
//   struct Shared; with Apply(float, int, std::uint32_t, Shared&)   what all tweens of the kind
//                                                  share (a memo, say): the pool holds one
// and is registered by PluginPool<Kind>.
#include <cstddef>
#include <cstdint>
#include <typeindex>

#include "engine/tween/detail/SlotArray.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine::detail {

enum class ValueEdit : unsigned char {
    Start,      // explicit start value (no capture); rewinds
    End,        // new end value
    EndSnap,    // new end value, start recaptured from the target now
    FromValue,  // explicit from value for the lazy capture
};

// How a kind took an edit: refused (not its value type, or an edit it has no use for), kept (the
// start and the change stand), or moved (the kind recomputes its change).
enum class Edited : unsigned char { No, Kept, Moved };

// The edits of a kind with a start, an end and (where `from` is given) an explicit from value:
// an explicit start (an end still relative until startup is taken from it), a new end (kept for
// startup when that is still to come), a new end with the start taken from the target now by
// `capture`, the from value. `add(a, b)` is the kind's sum.
template <class V, class Add, class Capture>
Edited EditValues(ValueEdit edit, const void* value, std::type_index type, std::uint32_t flags, V& start, V& end,
                  V* from, Add add, Capture capture) {
    if (type != std::type_index(typeid(V))) return Edited::No;
    const V& given = *static_cast<const V*>(value);
    switch (edit) {
        case ValueEdit::Start:
            if (!(flags & flag::StartupDone) && (flags & flag::Relative)) end = add(given, end);
            start = given;
            return Edited::Moved;
        case ValueEdit::End: end = given; return (flags & flag::StartupDone) ? Edited::Moved : Edited::Kept;
        case ValueEdit::EndSnap:
            end = given;
            start = capture();
            return Edited::Moved;
        case ValueEdit::FromValue:
            if (!from) return Edited::No;
            *from = given;
            return Edited::Kept;
    }
    return Edited::No;
}

class ValuePool {
public:
    virtual ~ValuePool() = default;
    virtual float Startup(std::uint32_t slot, std::uint32_t flags) = 0;
    virtual void Apply(std::uint32_t slot, float eased, int loop, std::uint32_t flags) = 0;
    // False when the value is not of this kind's type (nothing changes then).
    virtual bool Edit(std::uint32_t slot, ValueEdit edit, const void* value, std::type_index type,
                      std::uint32_t flags) = 0;
    virtual void Publish(std::uint32_t slot, std::byte* payload) = 0;
    virtual void Release(std::uint32_t slot) = 0;
};

template <class Kind> class PluginPool final : public ValuePool {
public:
    std::uint32_t Add(Kind&& kind) {
        const std::uint32_t slot = m_items.Allocate();
        m_items[slot] = std::move(kind);
        return slot;
    }
    Kind& operator[](std::uint32_t slot) { return m_items[slot]; }

    float Startup(std::uint32_t slot, std::uint32_t flags) override { return m_items[slot].Startup(flags); }
    void Apply(std::uint32_t slot, float eased, int loop, std::uint32_t flags) override {
        if constexpr (kShares) {
            m_items[slot].Apply(eased, loop, flags, m_shared);
        } else {
            m_items[slot].Apply(eased, loop, flags);
        }
    }
    bool Edit(std::uint32_t slot, ValueEdit edit, const void* value, std::type_index type,
              std::uint32_t flags) override {
        return m_items[slot].Edit(edit, value, type, flags);
    }
    void Publish(std::uint32_t slot, std::byte* payload) override {
        if constexpr (requires(const Kind& k) { k.Publish(payload); }) m_items[slot].Publish(payload);
    }
    void Release(std::uint32_t slot) override { m_items.Release(slot); }
    void Reserve(std::uint32_t count) { m_items.Reserve(count); }

private:
    template <class K> struct SharedOf {
        struct type {};
    };
    template <class K>
    requires requires { typename K::Shared; }
    struct SharedOf<K> {
        using type = typename K::Shared;
    };
    static constexpr bool kShares = requires { typename Kind::Shared; };

    SlotArray<Kind> m_items;
    [[no_unique_address]] typename SharedOf<Kind>::type m_shared{};
};

// How an update writes a value for an eased progress (loop: completed loops, for incremental
// tweens). The general form goes through the record's pool (second cache line).
struct ApplyThroughPool {
    static void Apply(TweenRecord& r, float eased, int loop) {
        r.cold().pool->Apply(r.cold().slot, eased, loop, r.flags);
    }
};
struct ApplyNothing {
    static void Apply(TweenRecord&, float, int) {}
};

// A small id per value kind, handed out on first use (in a fixed order: the order of first use).
std::uint32_t NextPluginId();
template <class Kind> std::uint32_t PluginId() {
    static const std::uint32_t id = NextPluginId();
    return id;
}

}  // namespace engine::detail
