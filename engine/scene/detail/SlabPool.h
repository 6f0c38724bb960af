#pragma once
// Blocks cut from slabs in address order and kept, per size class, for the next block of their
// size: what is made one after another lies one after another, so a walk over things made
// together walks memory in order. Components and routine frames both come from one of these.
//
// Sizes up to a cache line come in steps of SmallGrain (a divisor of the line), larger ones in
// whole lines and line-aligned, so that the first fields of a block never straddle a line more
// than they must. Blocks above kLargest come from the heap.
//
// One pool serves one thread without locks; slabs are kept for the whole run, since a block may
// be freed on another thread than the one that cut it. Sanitizer builds use the heap directly, so
// a use after free is still caught.
#include <array>
#include <cstddef>
#include <new>

namespace engine::detail {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSlabsPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSlabsPooled = false;
#else
inline constexpr bool kSlabsPooled = true;
#endif
#else
inline constexpr bool kSlabsPooled = true;
#endif

// A fresh slab of bytes, line-aligned, never given back.
char* NewSlab(std::size_t bytes);

template <std::size_t SmallGrain> class SlabPool {
public:
    static constexpr std::size_t kLine = 64;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kSlabBytes = 64 * 1024;
    static_assert(SmallGrain > 0 && kLine % SmallGrain == 0);

    void* Allocate(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (!kSlabsPooled || c >= kClasses) return ::operator new(size);
        SizeClass& sc = m_classes[c];
        if (FreeBlock* block = sc.free) {
            sc.free = block->next;
            return block;
        }
        const std::size_t bytes = BytesOf(c);
        if (static_cast<std::size_t>(sc.end - sc.next) < bytes) {
            sc.next = NewSlab(kSlabBytes);
            sc.end = sc.next + kSlabBytes;
        }
        void* block = sc.next;
        sc.next += bytes;
        return block;
    }

    void Free(void* block, std::size_t size) noexcept {
        if (!block) return;
        const std::size_t c = ClassOf(size);
        if (!kSlabsPooled || c >= kClasses) {
            ::operator delete(block);
            return;
        }
        SizeClass& sc = m_classes[c];
        sc.free = ::new (block) FreeBlock{sc.free};
    }

    static constexpr std::size_t ClassOf(std::size_t size) {
        if (size <= kLine) return size == 0 ? 0 : (size + SmallGrain - 1) / SmallGrain - 1;
        return kSmallClasses + (size + kLine - 1) / kLine - 2;
    }
    static constexpr std::size_t BytesOf(std::size_t c) {
        return c < kSmallClasses ? (c + 1) * SmallGrain : (c - kSmallClasses + 2) * kLine;
    }

private:
    static constexpr std::size_t kSmallClasses = kLine / SmallGrain;
    static constexpr std::size_t kClasses = kSmallClasses + kLargest / kLine - 1;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* next = nullptr;  // the unused rest of the current slab
        char* end = nullptr;
    };
    std::array<SizeClass, kClasses> m_classes{};
};

}  // namespace engine::detail
