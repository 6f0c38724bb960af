#pragma once
// Counts heap allocations made by this program (the global operator new is replaced in
// AllocationCounter.cpp), so benchmarks can show that an update allocates nothing.
#include <cstddef>

namespace bench {

std::size_t AllocationCount();

}  // namespace bench
