#pragma once
// Chunked storage with stable addresses and slot reuse.
//
// Tween callbacks may create tweens while the manager holds references into its tables, so the
// tables never move their elements: they grow by whole chunks and reuse freed slots. Slots come
// out in order on a fresh table, freed ones (the last freed first) before any never used.
//
// A slot is constructed when it is first handed out, not when its chunk is added: growing writes
// nothing, so a fresh table's memory is written once, by the tween that takes the slot, instead
// of being cleared ahead and evicted before that tween comes to it.
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/tween/detail/ChunkStore.h"

namespace engine::detail {

// The slot bookkeeping of a table whose chunks are laid out by Layout, which offers
//   struct Chunk;                                   raw storage for kChunkSize slots
//   static constexpr std::uint32_t kChunkSize;      a power of two
//   static void Construct(Chunk&, std::uint32_t i); makes slot i hold its defaults
//   static void Destroy(Chunk&, std::uint32_t i);   ends slot i
template <class Layout> class SlotTable {
public:
    using Chunk = typename Layout::Chunk;
    static constexpr std::uint32_t kChunkSize = Layout::kChunkSize;
    static_assert((kChunkSize & (kChunkSize - 1)) == 0, "chunk sizes are powers of two");

    SlotTable() = default;
    ~SlotTable() {
        for (std::uint32_t i = m_fresh; i-- > 0;) Layout::Destroy(ChunkOf(i), i % kChunkSize);
    }
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;

    // A slot holding its defaults (freshly made, or reset by the caller before it was recycled).
    std::uint32_t Allocate() {
        if (!m_free.empty()) {
            const std::uint32_t index = m_free.back();
            m_free.pop_back();
            return index;
        }
        if (m_fresh == Capacity()) Grow(m_fresh + 1);
        Layout::Construct(ChunkOf(m_fresh), m_fresh % kChunkSize);
        return m_fresh++;
    }

    // Makes the slot available again as it is (the caller has reset what needs resetting).
    void Recycle(std::uint32_t index) { m_free.push_back(index); }

    // The slot has been handed out at least once (so it holds an element).
    bool Contains(std::uint32_t index) const { return index < m_fresh; }
    // Slots handed out but not released.
    std::uint32_t Used() const { return m_fresh - static_cast<std::uint32_t>(m_free.size()); }
    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(m_chunks.size()) * kChunkSize; }

    void Reserve(std::uint32_t count) {
        if (Capacity() < count) Grow(count);
    }

protected:
    Chunk& ChunkOf(std::uint32_t index) { return m_chunks[index / kChunkSize]; }
    const Chunk& ChunkOf(std::uint32_t index) const { return m_chunks[index / kChunkSize]; }

private:
    void Grow(std::uint32_t count) {
        m_chunks.GrowTo((static_cast<std::size_t>(count) + kChunkSize - 1) / kChunkSize);
        // Releasing never allocates: the free list can hold every slot.
        m_free.reserve(Capacity());
    }

    ChunkStore<Chunk> m_chunks;
    std::vector<std::uint32_t> m_free;
    std::uint32_t m_fresh = 0;  // slots below have been handed out at least once
};

template <class T, std::uint32_t Size> struct ItemLayout {
    static constexpr std::uint32_t kChunkSize = Size;
    struct Chunk {
        alignas(T) std::byte items[sizeof(T) * Size];
    };
    static T* At(Chunk& c, std::uint32_t i) { return std::launder(reinterpret_cast<T*>(c.items + i * sizeof(T))); }
    static const T* At(const Chunk& c, std::uint32_t i) {
        return std::launder(reinterpret_cast<const T*>(c.items + i * sizeof(T)));
    }
    static void Construct(Chunk& c, std::uint32_t i) { ::new (static_cast<void*>(c.items + i * sizeof(T))) T(); }
    static void Destroy(Chunk& c, std::uint32_t i) { At(c, i)->~T(); }
};

template <class T, unsigned ChunkBits = 10> class SlotArray : public SlotTable<ItemLayout<T, 1u << ChunkBits>> {
    using Layout = ItemLayout<T, 1u << ChunkBits>;
    using Base = SlotTable<Layout>;

public:
    T& operator[](std::uint32_t index) { return *Layout::At(this->ChunkOf(index), index % Base::kChunkSize); }
    const T& operator[](std::uint32_t index) const {
        return *Layout::At(this->ChunkOf(index), index % Base::kChunkSize);
    }

    // Resets the element (releasing what it holds) and makes the slot available again.
    void Release(std::uint32_t index) {
        (*this)[index] = T{};
        this->Recycle(index);
    }
};

}  // namespace engine::detail
