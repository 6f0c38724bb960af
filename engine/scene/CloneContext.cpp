/*
 * Maps originals to copies in a hash table that is reused between copies. Add fills it, Remap and
 * Contains look things up, and RunFixups runs the deferred work once the entries are in. Clear
 * then empties the part in use.
 */
#include "engine/scene/CloneContext.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {

std::size_t CloneContext::SlotOf(const Object* original) const {
    // Objects are heap blocks: the low bits say little, a multiplicative hash spreads the rest.
    const auto key = reinterpret_cast<std::uintptr_t>(original);
    // The mask works only because the capacity is a power of two, and it must not be 0.
    const std::uint64_t h = (static_cast<std::uint64_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & (m_capacity - 1);
}

const CloneContext::Entry* CloneContext::Find(const Object* original) const {
    if (!original || m_capacity == 0) return nullptr;
    // The half-empty table guarantees a free slot that ends the search, and since single entries
    // are never removed, that slot proves absence. At capacity 16, slot 15 wraps to 0.
    for (std::size_t i = SlotOf(original);; i = (i + 1) & (m_capacity - 1)) {
        const Entry& e = m_slots[i];
        if (e.original == original) return &e;
        if (!e.original) return nullptr;
    }
}

Object* CloneContext::Remap(const Object* original) const {
    if (!original) return nullptr;
    const Entry* e = Find(original);
    return e ? e->copy : const_cast<Object*>(original);
}

void CloneContext::Resize(std::size_t capacity) {
    std::vector<Entry> old;
    old.reserve(m_count);
    for (std::size_t i = 0; i < m_capacity; ++i) {
        if (m_slots[i].original) old.push_back(m_slots[i]);
        // Emptied even when the table grows, because entries hash to other slots at the new
        // capacity.
        m_slots[i] = Entry{};
    }
    if (capacity > m_slots.size()) m_slots.resize(capacity);
    m_capacity = capacity;
    m_count = 0;
    for (const Entry& e : old) Add(e.original, e.copy);
}

void CloneContext::Reserve(std::size_t entries) {
    // Leaves room to stay half full: 100 entries ask for 202 and get 256 slots.
    const std::size_t capacity = std::bit_ceil(entries * 2 + 2);
    if (capacity <= m_capacity) return;
    if (m_count == 0 && capacity <= m_slots.size())
        m_capacity = capacity;  // the slots past the old table are empty already
    else
        Resize(capacity);
}

void CloneContext::Add(const Object* original, Object* copy) {
    if (!original) return;
    // 16 slots hold 8 entries; the ninth doubles the table first.
    if ((m_count + 1) * 2 > m_capacity) Resize(m_capacity == 0 ? 16 : m_capacity * 2);
    for (std::size_t i = SlotOf(original);; i = (i + 1) & (m_capacity - 1)) {
        Entry& e = m_slots[i];
        // Adding an original again replaces its copy and leaves the count alone.
        if (e.original == original) {
            e.copy = copy;
            return;
        }
        if (!e.original) {
            e = Entry{original, copy};
            ++m_count;
            return;
        }
    }
}

void CloneContext::Clear() {
    std::fill(m_slots.begin(), m_slots.begin() + static_cast<std::ptrdiff_t>(m_capacity), Entry{});
    m_capacity = 0;
    m_count = 0;
    m_fixups.clear();
}

void CloneContext::RunFixups() {
    // A fix-up may add more; run until none is left.
    for (std::size_t i = 0; i < m_fixups.size(); ++i) {
        // Moved out first, since a fix-up that adds another may reallocate the list.
        auto fn = std::move(m_fixups[i]);
        fn(*this);
    }
    m_fixups.clear();
}

}  // namespace engine
