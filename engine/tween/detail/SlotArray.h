#pragma once
// Chunked storage with stable addresses and slot reuse.
//
// Tween callbacks may create tweens while the manager holds references into its tables, so the
// tables never move their elements: they grow by whole chunks and reuse freed slots.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

template <class T, unsigned ChunkBits = 10> class SlotArray {
public:
    static constexpr std::uint32_t kChunkSize = 1u << ChunkBits;

    T& operator[](std::uint32_t index) { return m_chunks[index >> ChunkBits][index & (kChunkSize - 1)]; }
    const T& operator[](std::uint32_t index) const { return m_chunks[index >> ChunkBits][index & (kChunkSize - 1)]; }

    // A slot holding a default-constructed T (freshly made or reset on release).
    std::uint32_t Allocate() {
        if (m_free.empty()) Grow();
        std::uint32_t index = m_free.back();
        m_free.pop_back();
        return index;
    }

    // Resets the element (releasing what it holds) and makes the slot available again.
    void Release(std::uint32_t index) {
        (*this)[index] = T{};
        m_free.push_back(index);
    }

    // Makes the slot available again as it is (the caller has reset what needs resetting).
    void Recycle(std::uint32_t index) { m_free.push_back(index); }

    // Slots handed out but not released.
    std::uint32_t Used() const { return Capacity() - static_cast<std::uint32_t>(m_free.size()); }
    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(m_chunks.size()) * kChunkSize; }

    void Reserve(std::uint32_t count) {
        while (Capacity() < count) Grow();
    }

private:
    void Grow() {
        const std::uint32_t base = Capacity();
        m_chunks.push_back(std::make_unique<T[]>(kChunkSize));
        m_free.reserve(m_free.size() + kChunkSize);
        // Lower indices come out first, so a fresh table hands out slots in order.
        for (std::uint32_t i = kChunkSize; i-- > 0;) m_free.push_back(base + i);
    }

    std::vector<std::unique_ptr<T[]>> m_chunks;
    std::vector<std::uint32_t> m_free;
};

}  // namespace engine::detail
