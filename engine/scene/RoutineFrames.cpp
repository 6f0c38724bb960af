#include "engine/scene/RoutineFrames.h"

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

// Frames in steps of a cache line, line-aligned, cut from slabs in address order: the routines
// a level starts one after another lie one after another, and a frame's first fields (what the
// scheduler reads) never straddle a line.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB come from slabs
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeFrame {
    FreeFrame* next;
};

struct SizeClass {
    FreeFrame* free = nullptr;
    char* next = nullptr;  // the unused rest of the current slab
    char* end = nullptr;
};

struct FramePool {
    std::array<SizeClass, kClasses> classes{};
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    SizeClass& sc = Pool().classes[c];
    if (FreeFrame* frame = sc.free) {
        sc.free = frame->next;
        return frame;
    }
    const std::size_t bytes = (c + 1) * kGrain;
    if (static_cast<std::size_t>(sc.end - sc.next) < bytes) {
        // The slab stays for the run: frames of it may end on any thread, so it is never given
        // back; its frames are reused by the next routines of their size.
        sc.next = static_cast<char*>(::operator new(kSlabBytes, std::align_val_t(kGrain)));
        sc.end = sc.next + kSlabBytes;
    }
    void* frame = sc.next;
    sc.next += bytes;
    return frame;
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    SizeClass& sc = Pool().classes[c];
    sc.free = ::new (frame) FreeFrame{sc.free};
}

}  // namespace engine::detail
