#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "Scripts/Coins/Coins.h"
#include "tests/Scripts/Coins/CoinsTestSupport.h"

namespace {

using coinstest::CoinsWorld;

TEST_F(CoinsWorld, EachOperationWritesTheBalanceThenTellsItsArgument) {
    struct Step {
        void (*op)(int);
        int amount;
        int balance;
        int raised;
    };
    // From 100. SetCoins tells the new balance, whatever the old one; the purse goes negative
    // if a caller takes without checking.
    const Step steps[] = {{&Coins::Gain, 50, 150, 50}, {&Coins::Spend, 30, 120, -30}, {&Coins::SetCoins, 120, 120, 120},
                          {&Coins::SetCoins, 7, 7, 7}, {&Coins::Spend, 10, -3, -10},  {&Coins::Gain, 0, -3, 0}};
    std::vector<int> balanceSeen;
    std::vector<int> raised;
    auto subscription = Coins::onChanged.Subscribe([&](int v) {
        raised.push_back(v);
        balanceSeen.push_back(record->coins);
    });
    for (const Step& s : steps) {
        s.op(s.amount);
        EXPECT_EQ(record->coins, s.balance);
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.back(), s.raised);
        EXPECT_EQ(balanceSeen.back(), s.balance);  // written before the event
    }
    EXPECT_EQ(raised.size(), std::size(steps));
}

// A full purse stays full and a spend never wraps into a fortune.
TEST_F(CoinsWorld, EnoughComparesWithTheBalanceAndSumsSaturate) {
    EXPECT_TRUE(Coins::Enough(100));
    EXPECT_FALSE(Coins::Enough(101));
    Coins::SetCoins(2147483647);
    Coins::Gain(1);
    EXPECT_EQ(Coins::Balance(), 2147483647);
    Coins::SetCoins(-2147483647 - 1);
    Coins::Spend(1);
    EXPECT_EQ(Coins::Balance(), -2147483647 - 1);
}

TEST(CoinsWithoutRecord, ThrowsAsReadingTheRecordDoes) { EXPECT_THROW(Coins::Gain(1), std::logic_error); }

}  // namespace
