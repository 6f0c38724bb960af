#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/platform/Ordinal.h"

using namespace engine;

namespace {

TEST(Ordinal, SortsByUtf16CodeUnits) {
    std::vector<std::string> names{"b", "a", "B", "\uE000", "\U0001F600", "\u00E9", "ab", "", "a"};
    std::sort(names.begin(), names.end(), OrdinalLess{});
    // Upper case before lower, shorter prefix first, a surrogate pair before U+E000.
    const std::vector<std::string> expected{"", "B", "a", "a", "ab", "b", "\u00E9", "\U0001F600", "\uE000"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(CompareOrdinal("x\U0001F600", "x\U0001F601"), -1);
    EXPECT_EQ(CompareOrdinal("same", "same"), 0);
}

}  // namespace
