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

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;        // frames up to 1 KiB are kept
constexpr std::size_t kKeptPerClass = 512;  // bounds what a burst of routines leaves behind

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    std::array<FreeFrame*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};
    FramePool() = default;
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;
    ~FramePool() {
        for (FreeFrame* head : heads) {
            while (head) {
                FreeFrame* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    FramePool& pool = Pool();
    if (FreeFrame* frame = pool.heads[c]) {
        pool.heads[c] = frame->next;
        --pool.counts[c];
        return frame;
    }
    return ::operator new((c + 1) * kGrain);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FramePool& pool = Pool();
    if (pool.counts[c] >= kKeptPerClass) {
        ::operator delete(frame);
        return;
    }
    auto* kept = ::new (frame) FreeFrame{pool.heads[c]};
    pool.heads[c] = kept;
    ++pool.counts[c];
}

}  // namespace engine::detail
