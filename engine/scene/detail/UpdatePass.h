#pragma once
// One update pass (FixedUpdate, Update or LateUpdate) over the started components of one type,
// made per type when the type's record is made (ComponentTypes::Of<T>).
//
// A pass over one type calls one function, known at compile time, so it makes no virtual call
// and the processor runs ahead into the next components while the current one waits for memory.
// Types whose record does not know their static type get the virtual form.
#include <cstddef>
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
        return c.m_enableCalled && (c.m_state & (C::kStarted | C::kMarked)) == C::kStarted;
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

    // Short lists are walked without asking ahead: the memory asked for would come too late.
    static constexpr std::size_t kPrefetchFrom = kAhead;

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
        if (n < kPrefetchFrom) {
            for (std::size_t i = 0; i < n; ++i) Step<T, K>(items[i]);
            return;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kAhead < n)
                if (const Component* ahead = items[i + kAhead]) Prefetch<T>(ahead);
            if (i + kAhead / 2 < n)
                if (const Component* near = items[i + kAhead / 2]) PrefetchTransform(static_cast<const T&>(*near));
            Step<T, K>(items[i]);
        }
    }

    template <int K> static void RunVirtual(std::vector<Component*>& items) { Run<Component, K>(items); }
};

}  // namespace engine::detail
