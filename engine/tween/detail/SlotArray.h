#pragma once
// Chunked storage with stable addresses and slot reuse.
//
// Tween callbacks may create tweens while the manager holds references into its tables, so the
// tables never move their elements: they grow by whole chunks and reuse freed slots. Slots come
// out in order on a fresh table, freed ones (the last freed first) before any never used.
#include <cstdint>
#include <vector>

#include "engine/tween/detail/ChunkStore.h"

namespace engine::detail {

template <class T, unsigned ChunkBits = 10> class SlotArray {
public:
    static constexpr std::uint32_t kChunkSize = 1u << ChunkBits;

    T& operator[](std::uint32_t index) { return m_chunks[index >> ChunkBits].items[index & (kChunkSize - 1)]; }
    const T& operator[](std::uint32_t index) const {
        return m_chunks[index >> ChunkBits].items[index & (kChunkSize - 1)];
    }

    // A slot holding a default-constructed T (freshly made or reset on release).
    std::uint32_t Allocate() {
        if (!m_free.empty()) {
            const std::uint32_t index = m_free.back();
            m_free.pop_back();
            return index;
        }
        if (m_fresh == Capacity()) Grow(m_fresh + 1);
        return m_fresh++;
    }

    // Resets the element (releasing what it holds) and makes the slot available again.
    void Release(std::uint32_t index) {
        (*this)[index] = T{};
        m_free.push_back(index);
    }

    // Makes the slot available again as it is (the caller has reset what needs resetting).
    void Recycle(std::uint32_t index) { m_free.push_back(index); }

    // Slots handed out but not released.
    std::uint32_t Used() const { return m_fresh - static_cast<std::uint32_t>(m_free.size()); }
    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(m_chunks.size()) * kChunkSize; }

    void Reserve(std::uint32_t count) {
        if (Capacity() < count) Grow(count);
    }

private:
    struct Chunk {
        T items[kChunkSize];
    };

    void Grow(std::uint32_t count) {
        m_chunks.GrowTo((static_cast<std::size_t>(count) + kChunkSize - 1) / kChunkSize);
        // Releasing never allocates: the free list can hold every slot.
        m_free.reserve(Capacity());
    }

    ChunkStore<Chunk> m_chunks;
    std::vector<std::uint32_t> m_free;
    std::uint32_t m_fresh = 0;  // slots below have been handed out at least once
};

}  // namespace engine::detail
