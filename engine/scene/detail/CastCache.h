#pragma once
// Casts of components to a looked-up type, remembered per dynamic type.
//
// Whether a component is a T, and where the T sits in it, depends only on its dynamic type, yet
// a dynamic_cast that fails walks every base of that type comparing names. Lookups by type ask
// the same few questions about the same few types every frame, so each T keeps a small table
// from dynamic type to the cast's offset (or "not a T"), a few slots per type; a type that finds
// them all taken by others is cast again and takes one. The tables hold type identities only,
// never an object. Main thread only, like every scene lookup.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine::detail {

constexpr std::size_t kCastSlots = 64;
constexpr std::size_t kCastWays = 4;  // slots probed from a type's first one

// First slot of a type identity in a table of kCastSlots.
inline std::size_t CastSlot(const std::type_info* type) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58) %
           kCastSlots;
}

template <class T, class From> T* CachedDynamicCast(From* from) {
    if (!from) return nullptr;
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    static Slot slots[kCastSlots];
    static std::size_t evict = 0;
    const std::type_info* type = &typeid(*from);
    const std::size_t first = CastSlot(type);
    Slot* found = nullptr;
    for (std::size_t i = 0; i < kCastWays && !found; ++i) {
        Slot& s = slots[(first + i) % kCastSlots];
        if (s.type == type)
            found = &s;
        else if (!s.type) {
            found = &s;
            break;
        }
    }
    if (!found) found = &slots[(first + evict++ % kCastWays) % kCastSlots];
    if (found->type != type) {
        T* t = dynamic_cast<T*>(from);
        found->is = t != nullptr;
        found->offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(from) : 0;
        found->type = type;
    }
    return found->is ? reinterpret_cast<T*>(reinterpret_cast<char*>(from) + found->offset) : nullptr;
}

}  // namespace engine::detail
