#include "engine/scene/detail/ComponentMemory.h"

#include <array>
#include <new>

namespace engine::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Blocks up to a cache line in steps of 16 bytes, larger ones in whole lines and line-aligned, so
// that a component's first fields and the pose right after a transform's base never straddle a
// line more than they must. Blocks above 1 KiB come from the heap.
constexpr std::size_t kLine = 64;
constexpr std::size_t kSmallGrain = 16;
constexpr std::size_t kSmallClasses = kLine / kSmallGrain;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kSmallClasses + kLargest / kLine - 1;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the unused rest of the current slab
    char* end = nullptr;
};

struct Pool {
    std::array<SizeClass, kClasses> classes{};
};

Pool& ThePool() {
    thread_local Pool pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) {
    if (size <= kLine) return size == 0 ? 0 : (size + kSmallGrain - 1) / kSmallGrain - 1;
    return kSmallClasses + (size + kLine - 1) / kLine - 2;
}
std::size_t BytesOf(std::size_t c) {
    return c < kSmallClasses ? (c + 1) * kSmallGrain : (c - kSmallClasses + 2) * kLine;
}

}  // namespace

void* AllocateComponent(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    SizeClass& sc = ThePool().classes[c];
    if (FreeBlock* block = sc.free) {
        sc.free = block->next;
        return block;
    }
    const std::size_t bytes = BytesOf(c);
    if (static_cast<std::size_t>(sc.end - sc.next) < bytes) {
        // The slab stays for the run: blocks of it may live anywhere, so it is never given back.
        sc.next = static_cast<char*>(::operator new(kSlabBytes, std::align_val_t(kLine)));
        sc.end = sc.next + kSlabBytes;
    }
    void* block = sc.next;
    sc.next += bytes;
    return block;
}

void FreeComponent(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    SizeClass& sc = ThePool().classes[c];
    sc.free = ::new (block) FreeBlock{sc.free};
}

}  // namespace engine::detail
