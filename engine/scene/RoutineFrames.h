#pragma once
// Memory for coroutine frames. A game starts a routine for every sound, tween wait and delayed
// call, so frames are kept after they end, per size class and per thread, and handed to the next
// routine of that size instead of going back to the heap each time. They are cut, line-aligned,
// from slabs kept for the run, so the frames of routines started together lie together and a run
// over the waiting routines walks memory in order. Sanitizer builds use the heap directly, so a
// use after the end of a routine is still caught.
#include <cstddef>

namespace engine::detail {

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine::detail
