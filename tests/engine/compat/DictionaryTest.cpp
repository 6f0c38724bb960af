/*
 * Checks the dictionary's iteration order and its errors. The order follows the slots: a removed
 * entry leaves a hole, and later additions fill the holes, last freed first, before new slots are
 * appended. Code that depends on this order breaks if slot reuse changes, so the tests compare the
 * complete sequence.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/compat/Dictionary.h"

using namespace engine;

namespace {

std::string Order(const Dictionary<std::string, int>& d) {
    std::string s;
    for (const auto& [k, v] : d) s += k + "=" + std::to_string(v) + " ";
    return s;
}

TEST(CompatDictionary, RemovedSlotsAreReusedMostRecentFirst) {
    Dictionary<std::string, int> d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("c", 3);
    d.Remove("b");
    // Takes the slot "b" left, so it appears between "a" and "c" and not at the end.
    d.Add("d", 4);
    EXPECT_EQ(Order(d), "a=1 d=4 c=3 ");
    d.Remove("a");
    d.Remove("c");
    d.Add("e", 5);  // takes c's slot, freed last
    d.Add("f", 6);  // then a's
    d.Add("g", 7);  // then a new slot at the end
    EXPECT_EQ(Order(d), "f=6 d=4 e=5 g=7 ");
    // Setting an existing key changes the value in place and does not move the entry.
    d.Set("d", 40);
    EXPECT_EQ(Order(d), "f=6 d=40 e=5 g=7 ");
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"f", "d", "e", "g"}));
    // Clearing also forgets the holes, so the next entries are stored from the first slot on in
    // the order they are added.
    d.Clear();
    d.Add("z", 0);
    d.Add("y", 1);
    EXPECT_EQ(Order(d), "z=0 y=1 ");
    EXPECT_EQ(d.Count(), 2u);
}

TEST(CompatDictionary, ErrorsOfTheRuntime) {
    Dictionary<int, int> d;
    d.Add(1, 10);
    EXPECT_THROW(d.Add(1, 11), ArgumentError);
    // Refuses the duplicate without an exception, and the stored value stays 10.
    EXPECT_FALSE(d.TryAdd(1, 11));
    EXPECT_EQ(d.At(1), 10);
    EXPECT_THROW(d.At(2), KeyNotFoundError);
    int v = 0;
    EXPECT_FALSE(d.TryGetValue(2, v));
    EXPECT_FALSE(d.Remove(2));
    d.Add(2, 20);
    // The first removal goes through and the loop's next step then detects the change. That is why
    // one of the two entries is left below.
    EXPECT_THROW(
        {
            for (const auto& [k, value] : d) d.Remove(k);
        },
        InvalidOperationError);
    EXPECT_EQ(d.Count(), 1u);
}

}  // namespace
