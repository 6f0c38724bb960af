#pragma once
// Memory for the tween tables: blocks that hold whole chunks, taken in growing sizes.
//
// A table that grows one chunk at a time from the heap pays a page fault per 4 KiB it first
// writes, and every fresh manager pays them again once the heap gave the last one's memory back.
// Blocks here grow ahead (each as large as the table so far, up to kMaxBlockBytes), the large
// ones are backed by huge pages where the system offers them, and blocks a table lets go of are
// kept (up to kCacheBytes in all) for the next table that asks for the same size, already mapped.
#include <cstddef>

namespace engine::detail {

inline constexpr std::size_t kMaxBlockBytes = std::size_t{4} << 20;
inline constexpr std::size_t kCacheBytes = std::size_t{32} << 20;

// A block of at least `bytes` bytes, aligned for any table element (64 bytes at least). Its
// contents are unspecified: the table constructs what it keeps there. Throws std::bad_alloc.
void* AcquireTableBlock(std::size_t bytes);
// Gives back a block from AcquireTableBlock(bytes), whose elements the caller has destroyed.
void ReleaseTableBlock(void* block, std::size_t bytes) noexcept;

// Bytes held in kept blocks (benchmarks, tests).
std::size_t CachedTableBytes() noexcept;

}  // namespace engine::detail
