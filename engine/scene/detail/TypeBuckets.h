#pragma once
// The world's components grouped by dynamic type, each group in creation order.
//
// A search by type (FindObjectOfType) used to visit every component of the world, most of them
// on templates and pooled objects that are never findable, and paid a cache miss on each. With
// the groups, a search visits only the groups whose type is a T: which groups those are is
// worked out once per T and type (by casting one member), so a type that is not in the scene
// costs a look at the groups made since the last search. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
class Component;
}

namespace engine::detail {

class TypeBuckets {
public:
    struct Bucket {
        std::vector<Component*> items;  // creation order, null once freed
        std::size_t holes = 0;
        // Whether the type is a T, by query slot (-1: not yet known); shared by every world,
        // since it depends on the type alone.
        std::vector<std::int8_t>* answers = nullptr;
        bool Empty() const { return items.size() == holes; }
    };

    void Add(Component& c);
    void Remove(Component& c);
    // Closes the holes of groups that have many (end of frame, with the store).
    void Compact();
    void Clear();

    // The groups whose type passes `is` (a cast to the searched type), for that type's slot.
    const std::vector<std::uint32_t>& Matching(std::size_t slot, bool (*is)(Component&));
    const Bucket& bucket(std::uint32_t index) const { return m_buckets[index]; }

private:
    struct Query {
        std::vector<std::uint32_t> matching;
        std::vector<std::uint32_t> unknown;  // groups empty when looked at: no member to cast
        std::size_t scanned = 0;
    };
    static Component* AnyMember(const Bucket& b);

    std::vector<Bucket> m_buckets;
    std::unordered_map<std::type_index, std::uint32_t> m_byType;
    // Hashing a type_index hashes the type's whole mangled name; the name's address names one
    // type_info object, so a type found once is found again through it, first in a small table
    // by that address (a level's copy adds components of a few dozen types, thousands of times).
    std::unordered_map<const void*, std::uint32_t> m_byNameAddress;
    struct Recent {
        const void* name = nullptr;
        std::uint32_t bucket = 0;
    };
    std::array<Recent, 64> m_recent{};
    std::vector<Query> m_queries;
    std::vector<std::uint32_t> m_holed;  // groups that gained holes since the last Compact
};

// A process-wide number for each searched type, naming its entry in every world's groups.
std::size_t NewTypeQuerySlot();
template <class T> std::size_t TypeQuerySlot() {
    static const std::size_t slot = NewTypeQuerySlot();
    return slot;
}

}  // namespace engine::detail
