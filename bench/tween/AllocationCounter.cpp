/*
 * Routes the program's plain and nothrow operator new and delete through malloc and free, adding
 * to one counter on the way in; callers subtract two readings of it to get the allocations between
 * them.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t g_allocations = 0;  // benchmarks run on one thread
}

namespace bench {
std::size_t AllocationCount() { return g_allocations; }
}  // namespace bench

void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
