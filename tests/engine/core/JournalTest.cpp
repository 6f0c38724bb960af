#include <deque>
#include <gtest/gtest.h>
#include <vector>

#include "engine/core/Journal.h"

namespace {

// However many calls come, a journal holds at most its limit and always the latest entries,
// in order; its storage stops growing once full.
TEST(Journal, KeepsTheLatestEntriesWithinItsLimit) {
    std::vector<int> list;
    std::deque<bool> flags;
    std::size_t capacityWhenFull = 0;
    for (int i = 0; i < 100'000; ++i) {
        engine::Journal(list, i);
        engine::Journal(flags, i % 2 == 0);
        ASSERT_LE(list.size(), engine::kJournalLimit);
        if (list.size() == engine::kJournalLimit && capacityWhenFull == 0) capacityWhenFull = list.capacity();
    }
    EXPECT_EQ(list.capacity(), capacityWhenFull);
    EXPECT_LE(flags.size(), engine::kJournalLimit);
    EXPECT_EQ(list.back(), 99'999);
    for (std::size_t i = 1; i < list.size(); ++i) ASSERT_EQ(list[i], list[i - 1] + 1);
    EXPECT_GE(list.size(), engine::kJournalLimit / 2);

    std::vector<int> few;
    for (int i = 0; i < 10; ++i) engine::Journal(few, i);
    EXPECT_EQ(few, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));  // a test's few calls stay whole
}

}  // namespace
