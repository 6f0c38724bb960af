/*
 * Checks how a slab pool rounds requests up to block sizes and in what order it hands blocks out.
 * The rounding is tested through static functions without a pool, by a table of edge cases and
 * then by a sweep over the sizes up to the largest. The last test allocates from a real pool and
 * compares addresses.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

#include "engine/scene/detail/SlabPool.h"

using engine::detail::kSlabsPooled;
using engine::detail::SlabPool;

namespace {

struct SizeCase {
    const char* label;
    std::size_t grain;
    std::size_t size;
    std::size_t block;  // bytes of the block it gets
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.label; }
};

// The grain is a template argument, so a number known at run time has to choose between two
// instantiations. A grain other than 16 is taken as 64.
std::size_t BlockOf(std::size_t grain, std::size_t size) {
    return grain == 16 ? SlabPool<16>::BytesOf(SlabPool<16>::ClassOf(size))
                       : SlabPool<64>::BytesOf(SlabPool<64>::ClassOf(size));
}

class SlabSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SlabSizes, ABlockFitsItsSizeInTheSmallestStep) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(BlockOf(c.grain, c.size), c.block);
}

INSTANTIATE_TEST_SUITE_P(SlabPool, SlabSizes,
                         ::testing::Values(SizeCase{"fine_1", 16, 1, 16}, SizeCase{"fine_16", 16, 16, 16},
                                           SizeCase{"fine_17", 16, 17, 32}, SizeCase{"fine_64", 16, 64, 64},
                                           SizeCase{"fine_65", 16, 65, 128}, SizeCase{"fine_1024", 16, 1024, 1024},
                                           SizeCase{"lines_1", 64, 1, 64}, SizeCase{"lines_64", 64, 64, 64},
                                           SizeCase{"lines_65", 64, 65, 128}, SizeCase{"lines_200", 64, 200, 256},
                                           SizeCase{"lines_1023", 64, 1023, 1024}));

TEST(SlabPool, EverySizeGetsABlockAtLeastAsLargeAndNoLargerThanAStep) {
    // Starts at 1, so a request for zero bytes is left out.
    for (std::size_t size = 1; size <= SlabPool<16>::kLargest; ++size) {
        const std::size_t fine = BlockOf(16, size);
        const std::size_t lines = BlockOf(64, size);
        ASSERT_GE(fine, size) << size;
        ASSERT_GE(lines, size) << size;
        // 65 bytes get 128, a waste of 63, the most that steps of 64 allow.
        ASSERT_LT(lines - size, 64u) << size;
        // The fine pool steps by 16 up to 64 bytes and by 64 above: 17 gets 32 and wastes 15, 65
        // gets 128 and wastes 63.
        ASSERT_LT(fine - size, size <= 64 ? 16u : 64u) << size;
    }
}

TEST(SlabPool, BlocksMadeInTurnLieInTurnAndAFreedOneIsTheNextHandedOut) {
    // The address checks below hold only when blocks are cut from slabs.
    if (!kSlabsPooled) GTEST_SKIP() << "blocks come from the heap in this build";
    SlabPool<16> pool;
    // Requests of 100, 128 and 90 bytes all round to blocks of 128, so they share one class; the
    // 24 between them rounds to 32.
    char* a = static_cast<char*>(pool.Allocate(100));
    char* b = static_cast<char*>(pool.Allocate(128));
    pool.Allocate(24);
    char* c = static_cast<char*>(pool.Allocate(90));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 64, 0u);
    EXPECT_EQ(b, a + 128);
    EXPECT_EQ(c, b + 128);  // a block of another class comes from its own slab
    pool.Free(b, 128);
    // 110 also rounds to 128, so it takes the block just freed.
    EXPECT_EQ(pool.Allocate(110), b);
    // No freed block is left in the class, so this one is cut fresh, right after c.
    EXPECT_EQ(pool.Allocate(128), c + 128);
    // Above the largest class the heap serves, and takes the block back.
    void* big = pool.Allocate(SlabPool<16>::kLargest + 1);
    ASSERT_NE(big, nullptr);
    pool.Free(big, SlabPool<16>::kLargest + 1);
}

}  // namespace
