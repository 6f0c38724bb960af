#include "engine/scene/RoutineFrames.h"

#include "engine/scene/detail/SlabPool.h"

namespace engine::detail {

namespace {

// Frames in whole lines: a frame's first fields (what the scheduler reads) never straddle one.
SlabPool<64>& ThePool() {
    thread_local SlabPool<64> pool;
    return pool;
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) { return ThePool().Allocate(size); }
void FreeRoutineFrame(void* frame, std::size_t size) noexcept { ThePool().Free(frame, size); }

}  // namespace engine::detail
