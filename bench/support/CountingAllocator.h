#pragma once
// Counts heap allocations for a benchmark program by replacing the global operator new.
// Include it in exactly one source file of a benchmark program (the replacement operators are
// defined here, not inline); read AllocationCount() before and after the timed loop.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace benchsupport {
inline std::size_t g_allocationCount = 0;
inline std::size_t AllocationCount() { return g_allocationCount; }
}  // namespace benchsupport

// The replaced operators pair malloc with free; GCC cannot see that through the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++benchsupport::g_allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++benchsupport::g_allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
