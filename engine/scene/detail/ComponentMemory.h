#pragma once
// Memory for components. Each size class has its own slabs, handed out in address order, so the
// components (and transforms) a level makes one after another lie one after another and a pass
// over them walks memory in order, a few to a page, instead of spread among everything else the
// heap handed out meanwhile. Freed blocks are reused by the next component of their size.
//
// Slabs are kept for the whole run (components may be freed on another thread than the one that
// made them); per thread, without locks. Sanitizer builds use the heap directly, so a use after
// free is still caught.
#include <cstddef>

namespace engine::detail {

void* AllocateComponent(std::size_t size);
void FreeComponent(void* block, std::size_t size) noexcept;

}  // namespace engine::detail
