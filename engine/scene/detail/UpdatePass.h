#pragma once
// One update pass (FixedUpdate, Update or LateUpdate) over the started components of one type,
// made per type when the type's record is made (ComponentTypes::Of<T>).
//
// A pass over one type calls one function, known at compile time, so it makes no virtual call
// and the processor runs ahead into the next components while the current one waits for memory.
// Types whose record does not know their static type get the virtual form.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// Component.h includes this header's users in turn: the templates below see Component complete
// where they are instantiated, so it is only declared here.
namespace engine {
class Component;
}

namespace engine::detail {

// Runs the pass over items[0, size at the start): entries destroyed meanwhile read as null.
using UpdatePassFn = void (*)(std::vector<Component*>& items);

struct UpdatePass {
    enum Kind { kFixed = 0, kUpdate = 1, kLate = 2 };
    // Component, named through T so that it need not be complete here.
    template <class T> using Base = std::conditional_t<true, Component, T>;

    // Read through the base: a type may have members of the same names.
    template <class T> static bool Runs(const T& t) {
        using C = Base<T>;
        const C& c = t;
        if constexpr (std::endian::native == std::endian::little) {
            // The enable flag and the state lie side by side: one load and one compare.
            static_assert(sizeof(c.m_enableCalled) == 1 && sizeof(c.m_state) == 1);
            std::uint16_t both;
            std::memcpy(&both, &c.m_enableCalled, sizeof both);
            constexpr std::uint16_t kMask = 0x00FFu | ((C::kStarted | C::kMarked) << 8);
            return (both & kMask) == (1u | (C::kStarted << 8));
        } else {
            return c.m_enableCalled && (c.m_state & (C::kStarted | C::kMarked)) == C::kStarted;
        }
    }
    // Logs the exception being handled, with the component as its context.
    static void Failed(Component* c) noexcept;

    // A qualified call names the override of T itself: no virtual dispatch. T = Component makes
    // the virtual call.
    template <class T, int K> static void Call(T& t) {
        if constexpr (std::is_same_v<T, Component>) {
            if constexpr (K == kFixed)
                t.FixedUpdate();
            else if constexpr (K == kUpdate)
                t.Update();
            else
                t.LateUpdate();
        } else if constexpr (K == kFixed) {
            if constexpr (requires { t.T::FixedUpdate(); })
                t.T::FixedUpdate();
            else
                static_cast<Base<T>&>(t).FixedUpdate();
        } else if constexpr (K == kUpdate) {
            if constexpr (requires { t.T::Update(); })
                t.T::Update();
            else
                static_cast<Base<T>&>(t).Update();
        } else {
            if constexpr (requires { t.T::LateUpdate(); })
                t.T::LateUpdate();
            else
                static_cast<Base<T>&>(t).LateUpdate();
        }
    }

    // How far ahead a pass asks for the memory of the components it will call, and (half as far,
    // once their own memory is there) for their transforms.
    static constexpr std::size_t kAhead = 16;

    // The line of the flags and the transform, which also holds the type's first own fields.
    template <class T> static void Prefetch(const Component* c) {
        const char* hot = reinterpret_cast<const char*>(&static_cast<const Base<T>*>(c)->m_enabled);
        __builtin_prefetch(hot);
        if constexpr (sizeof(T) > 128) __builtin_prefetch(hot + 64);
    }
    // A transform keeps its cached world pose right after the component base (Transform.h).
    template <class T> static void PrefetchTransform(const T& t) {
        const char* p = reinterpret_cast<const char*>(static_cast<const Base<T>&>(t).m_transform);
        __builtin_prefetch(p + sizeof(Base<T>));
        __builtin_prefetch(p + sizeof(Base<T>) + 16);
    }

    // Shorter lists stay in the caches from frame to frame, where the processor's own running
    // ahead covers them: asking ahead would only cost.
    static constexpr std::size_t kPrefetchFrom = 4096;

    template <class T, int K> static void Step(Component* c) {
        if (!c) return;
        T& t = static_cast<T&>(*c);
        if (!Runs(t)) return;
        try {
            Call<T, K>(t);
        } catch (...) {
            Failed(c);
        }
    }

    // T is the dynamic type of every item.
    template <class T, int K> static void Run(std::vector<Component*>& items) {
        const std::size_t n = items.size();
        std::size_t i = 0;
        // The list is read anew at every step: a step may leave a null in it.
        if (n >= kPrefetchFrom) {
            for (; i + kAhead < n; ++i) {
                Component* const* at = items.data() + i;
                if (const Component* ahead = at[kAhead]) Prefetch<T>(ahead);
                if (const Component* near = at[kAhead / 2]) PrefetchTransform(static_cast<const T&>(*near));
                Step<T, K>(at[0]);
            }
        }
        for (; i < n; ++i) Step<T, K>(items[i]);
    }

    template <int K> static void RunVirtual(std::vector<Component*>& items) { Run<Component, K>(items); }
};

}  // namespace engine::detail
