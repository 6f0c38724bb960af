#pragma once
// Values kept by a type's name address. Hashing a type_index hashes the type's whole mangled
// name; the address of that name names one type_info object, so a type found once is found again
// through it, first in a small table by that address (a level's copy makes components of a few
// dozen types, thousands of times). Another library's type_info for the same type has a name of
// its own: it misses here once and is found by its type, then kept too. Main thread only.
#include <array>
#include <cstdint>
#include <unordered_map>

namespace engine::detail {

template <class V> class TypeNameCache {
public:
    // The value kept for the type with this name, or null.
    const V* Find(const char* name) const {
        Recent& recent = RecentFor(name);
        if (recent.name == name) return &recent.value;
        auto it = m_byName.find(name);
        if (it == m_byName.end()) return nullptr;
        recent = Recent{name, it->second};
        return &recent.value;
    }
    void Keep(const char* name, V value) {
        m_byName.insert_or_assign(name, value);
        RecentFor(name) = Recent{name, value};
    }
    void Clear() {
        m_byName.clear();
        m_recent.fill(Recent{});
    }

private:
    struct Recent {
        const char* name = nullptr;
        V value{};
    };
    Recent& RecentFor(const char* name) const {
        return m_recent[(reinterpret_cast<std::uintptr_t>(name) >> 3) % m_recent.size()];
    }

    std::unordered_map<const char*, V> m_byName;
    mutable std::array<Recent, 64> m_recent{};
};

}  // namespace engine::detail
