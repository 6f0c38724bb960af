#pragma once
// The runtime's hash dictionary, for code whose results depend on its enumeration order.
//
// Entries live in slots enumerated in slot order. A removal frees its slot; the next addition
// takes the most recently freed slot, otherwise a new one at the end. So without removals the
// order is insertion order, and after removals new keys appear where old ones were:
//   add a, b, c; remove b; add d   enumerates  a, d, c.
// Clear() forgets all slots. Changing the dictionary while enumerating it raises
// InvalidOperationError at the next step, as the runtime does.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/compat/Errors.h"

namespace engine {

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>> class Dictionary {
    struct Slot {
        std::optional<std::pair<K, V>> item;
        int nextFree = -1;
    };

public:
    template <bool Const> class Iterator {
        using Owner = std::conditional_t<Const, const Dictionary, Dictionary>;
        using Ref = std::pair<const K&, std::conditional_t<Const, const V&, V&>>;

    public:
        Iterator(Owner* owner, std::size_t index) : m_owner(owner), m_index(index), m_version(owner->m_version) {
            Skip();
        }
        Ref operator*() const {
            Check();
            auto& item = *m_owner->m_slots[m_index].item;
            return Ref(item.first, item.second);
        }
        Iterator& operator++() {
            Check();
            ++m_index;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& o) const { return m_index == o.m_index; }

    private:
        void Skip() {
            while (m_index < m_owner->m_slots.size() && !m_owner->m_slots[m_index].item) ++m_index;
        }
        void Check() const {
            if (m_version != m_owner->m_version)
                throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
        }
        Owner* m_owner;
        std::size_t m_index;
        std::uint64_t m_version;
    };

    std::size_t Count() const { return m_index.size(); }
    bool ContainsKey(const K& key) const { return m_index.find(key) != m_index.end(); }

    // ArgumentError when the key is present.
    void Add(const K& key, V value) {
        if (!TryAdd(key, std::move(value))) throw ArgumentError("An item with the same key has already been added.");
    }
    bool TryAdd(const K& key, V value) {
        if (ContainsKey(key)) return false;
        int slot;
        if (m_freeList >= 0) {
            slot = m_freeList;
            m_freeList = m_slots[static_cast<std::size_t>(slot)].nextFree;
        } else {
            slot = static_cast<int>(m_slots.size());
            m_slots.emplace_back();
        }
        m_slots[static_cast<std::size_t>(slot)].item.emplace(key, std::move(value));
        m_index.emplace(key, slot);
        ++m_version;
        return true;
    }
    // Adds or replaces, like the runtime's indexer set; a replacement keeps the slot.
    void Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            ++m_version;
        } else {
            TryAdd(key, std::move(value));
        }
    }
    bool Remove(const K& key) {
        const auto it = m_index.find(key);
        if (it == m_index.end()) return false;
        Slot& slot = m_slots[static_cast<std::size_t>(it->second)];
        slot.item.reset();
        slot.nextFree = m_freeList;
        m_freeList = it->second;
        m_index.erase(it);
        ++m_version;
        return true;
    }
    void Clear() {
        if (m_index.empty()) return;
        m_slots.clear();
        m_index.clear();
        m_freeList = -1;
        ++m_version;
    }

    V* Find(const K& key) {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_slots[static_cast<std::size_t>(it->second)].item->second;
    }
    const V* Find(const K& key) const { return const_cast<Dictionary*>(this)->Find(key); }
    bool TryGetValue(const K& key, V& value) const {
        const V* v = Find(key);
        if (v) value = *v;
        return v != nullptr;
    }
    // KeyNotFoundError when absent, like the runtime's indexer get.
    V& At(const K& key) {
        V* v = Find(key);
        if (!v) throw KeyNotFoundError("The given key was not present in the dictionary.");
        return *v;
    }
    const V& At(const K& key) const { return const_cast<Dictionary*>(this)->At(key); }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(Count());
        for (const auto& [k, v] : *this) keys.push_back(k);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(Count());
        for (const auto& [k, v] : *this) values.push_back(v);
        return values;
    }

    Iterator<false> begin() { return Iterator<false>(this, 0); }
    Iterator<false> end() { return Iterator<false>(this, m_slots.size()); }
    Iterator<true> begin() const { return Iterator<true>(this, 0); }
    Iterator<true> end() const { return Iterator<true>(this, m_slots.size()); }

private:
    std::vector<Slot> m_slots;
    std::unordered_map<K, int, Hash, Eq> m_index;
    int m_freeList = -1;
    std::uint64_t m_version = 0;
};

}  // namespace engine
