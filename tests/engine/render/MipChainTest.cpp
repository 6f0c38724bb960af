#include <gtest/gtest.h>
#include <ostream>

#include "engine/render/MipChain.h"

namespace engine {
namespace {

struct SizeCase {
    int width, height, levels;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class MipChainLevels : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MipChainLevels, EveryLevelHalvesDownToOnePixel) {
    const SizeCase c = GetParam();
    EXPECT_EQ(MipChain::LevelCount(c.width, c.height), c.levels);
    int w = c.width, h = c.height, n = 1;
    std::vector<std::uint8_t> level(static_cast<std::size_t>(w * h), 7);
    while (w > 1 || h > 1) {
        level = MipChain::NextLevel(level.data(), w, h, 1);
        w = MipChain::Below(w);
        h = MipChain::Below(h);
        ++n;
        ASSERT_EQ(level.size(), static_cast<std::size_t>(w * h));
        for (std::uint8_t v : level) EXPECT_EQ(v, 7);  // a flat level stays flat at every size
    }
    EXPECT_EQ(n, c.levels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MipChainLevels,
                         ::testing::Values(SizeCase{1, 1, 1}, SizeCase{32, 32, 6}, SizeCase{5, 3, 3}, SizeCase{1, 8, 4},
                                           SizeCase{1024, 16, 11}));

TEST(MipChain, HalvedSizesAverageTheirBlocksAndOddSizesSampleTheCentre) {
    // 4x2, two channels: each 2x2 block's mean, rounded to the nearest.
    const std::uint8_t even[] = {0, 10, 1, 10, 255, 0, 255, 0,  //
                                 2, 10, 2, 10, 255, 0, 254, 1};
    EXPECT_EQ(MipChain::NextLevel(even, 4, 2, 2), (std::vector<std::uint8_t>{1, 10, 255, 0}));
    // 3x1 -> 1x1: the middle texel, where the smaller pixel's centre falls.
    const std::uint8_t odd[] = {0, 90, 200};
    EXPECT_EQ(MipChain::NextLevel(odd, 3, 1, 1), (std::vector<std::uint8_t>{90}));
    // 5x1 -> 2x1: the two centres fall between texels 0 and 1 (at 0.75) and 3 and 4 (at 3.25).
    const std::uint8_t five[] = {0, 100, 200, 0, 40};
    EXPECT_EQ(MipChain::NextLevel(five, 5, 1, 1), (std::vector<std::uint8_t>{75, 10}));
    // Float levels keep values outside 0..1 and are not rounded.
    const float wide[] = {-1.0f, 4.0f, 0.5f, 0.0f};
    const std::vector<float> mean = MipChain::NextLevel(wide, 2, 2, 1);
    ASSERT_EQ(mean.size(), 1u);
    EXPECT_FLOAT_EQ(mean[0], 0.875f);
}

}  // namespace
}  // namespace engine
