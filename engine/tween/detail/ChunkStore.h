#pragma once
// Chunks with stable addresses, placed in blocks from TableMemory that grow ahead of the table.
// A chunk is raw storage: the table constructs its slots as it hands them out.
#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/tween/detail/TableMemory.h"

namespace engine::detail {

template <class Chunk> class ChunkStore {
public:
    static_assert(alignof(Chunk) <= 64, "table blocks are aligned to 64 bytes");
    static_assert(std::is_trivially_default_constructible_v<Chunk> && std::is_trivially_destructible_v<Chunk>,
                  "chunks are raw storage");

    ChunkStore() = default;
    ~ChunkStore() {
        for (const Block& b : m_blocks) ReleaseTableBlock(b.memory, b.bytes);
    }
    ChunkStore(const ChunkStore&) = delete;
    ChunkStore& operator=(const ChunkStore&) = delete;

    Chunk& operator[](std::size_t i) { return *m_chunks[i]; }
    const Chunk& operator[](std::size_t i) const { return *m_chunks[i]; }
    std::size_t size() const { return m_chunks.size(); }

    // Adds chunks (their contents unspecified) until there are at least count.
    void GrowTo(std::size_t count) {
        if (count <= m_chunks.size()) return;
        m_chunks.reserve(count);
        while (m_chunks.size() < count) {
            if (m_blocks.empty() || m_blocks.back().used == m_blocks.back().chunks) AddBlock(count - m_chunks.size());
            Block& b = m_blocks.back();
            auto* place = static_cast<std::byte*>(b.memory) + b.used * sizeof(Chunk);
            m_chunks.push_back(::new (static_cast<void*>(place)) Chunk);
            ++b.used;
        }
    }

private:
    struct Block {
        void* memory;
        std::size_t bytes;
        std::size_t chunks;
        std::size_t used;
    };
    static constexpr std::size_t kMaxChunksPerBlock = std::max<std::size_t>(1, kMaxBlockBytes / sizeof(Chunk));

    // As large as the table so far (so growth takes few blocks), capped unless more is asked for
    // at once.
    void AddBlock(std::size_t wanted) {
        const std::size_t ahead = std::clamp<std::size_t>(m_chunks.size(), 1, kMaxChunksPerBlock);
        const std::size_t chunks = std::max(wanted, ahead);
        m_blocks.reserve(m_blocks.size() + 1);
        const std::size_t bytes = chunks * sizeof(Chunk);
        m_blocks.push_back(Block{AcquireTableBlock(bytes), bytes, chunks, 0});
    }

    std::vector<Chunk*> m_chunks;
    std::vector<Block> m_blocks;
};

}  // namespace engine::detail
