#include "engine/tween/detail/TableMemory.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace engine::detail {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::align_val_t kAlign{64};

struct KeptBlock {
    void* block;
    std::size_t bytes;
};

struct Cache {
    std::mutex mutex;
    std::vector<KeptBlock> blocks;
    std::size_t bytes = 0;
};

Cache& TheCache() {
    // Never destroyed: tables owned by statics may give blocks back during exit.
    static Cache* cache = new Cache;
    return *cache;
}

std::size_t MappedBytes(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// Blocks of a huge page or more are mapped on a huge-page boundary and offered huge pages, so
// that their first writes fault in 2 MiB at a time.
void* MapHuge(std::size_t bytes) {
    const std::size_t length = MappedBytes(bytes);
    void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t end = start + length + kHugePage;
    if (end > aligned + length) munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
    if (bytes >= kHugePage) {
        munmap(block, MappedBytes(bytes));
    } else {
        ::operator delete(block, kAlign);
    }
}

}  // namespace

void* AcquireTableBlock(std::size_t bytes) {
    {
        Cache& cache = TheCache();
        const std::lock_guard<std::mutex> lock(cache.mutex);
        for (std::size_t i = cache.blocks.size(); i-- > 0;) {
            if (cache.blocks[i].bytes != bytes) continue;
            void* block = cache.blocks[i].block;
            cache.blocks.erase(cache.blocks.begin() + static_cast<std::ptrdiff_t>(i));
            cache.bytes -= bytes;
            return block;
        }
    }
    return bytes >= kHugePage ? MapHuge(bytes) : ::operator new(bytes, kAlign);
}

void ReleaseTableBlock(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    Cache& cache = TheCache();
    {
        const std::lock_guard<std::mutex> lock(cache.mutex);
        if (cache.bytes + bytes <= kCacheBytes) {
            try {
                cache.blocks.push_back(KeptBlock{block, bytes});
                cache.bytes += bytes;
                return;
            } catch (...) {
                // No room to remember it: it goes back to the system below.
            }
        }
    }
    FreeBlock(block, bytes);
}

std::size_t CachedTableBytes() noexcept {
    Cache& cache = TheCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    return cache.bytes;
}

}  // namespace engine::detail
