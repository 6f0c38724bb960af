// The tween tables' storage: slot order, stable addresses while growing, element lifetimes, and
// blocks a table lets go of serving the next one.
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/SlotArray.h"
#include "engine/tween/detail/TableMemory.h"

namespace engine::detail {
namespace {

// Counts its living objects. Copying adds one, while assignment leaves the count alone because no
// object is made. No move constructor is declared, so moves go through the counted copy.
struct Counted {
    static inline int alive = 0;
    int value = 0;
    Counted() { ++alive; }
    Counted(const Counted& o) : value(o.value) { ++alive; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --alive; }
};

TEST(TweenTable, SlotsComeInOrderThenFreedOnesLastFirst) {
    // Forty slots in chunks of 4 take ten chunks, so the addresses noted below go through many
    // growths.
    SlotArray<int, 2> table;  // chunks of 4, so that growing is exercised
    std::vector<int*> addresses;
    for (std::uint32_t i = 0; i < 40; ++i) {
        ASSERT_EQ(table.Allocate(), i);
        table[i] = static_cast<int>(i) * 10;
        addresses.push_back(&table[i]);
    }
    EXPECT_EQ(table.Used(), 40u);
    for (std::uint32_t i = 0; i < 40; ++i) {
        EXPECT_EQ(&table[i], addresses[i]) << "slot " << i << " moved";
        EXPECT_EQ(table[i], static_cast<int>(i) * 10);
    }
    table.Release(7);
    table.Release(21);
    EXPECT_EQ(table[7], 0) << "a released slot is reset";
    // The slot released last comes back first, then slot 7. Only after these are new indices
    // handed out.
    EXPECT_EQ(table.Allocate(), 21u);
    EXPECT_EQ(table.Allocate(), 7u);
    // Read before the loop fills the table: the next index must then equal this old capacity.
    const std::uint32_t capacity = table.Capacity();
    while (table.Used() < capacity) table.Allocate();
    EXPECT_EQ(table.Allocate(), capacity) << "past the last chunk, a new one";
}

TEST(TweenTable, ElementsLiveAsLongAsTheTable) {
    // The counter is static, so it is set back before use.
    Counted::alive = 0;
    {
        SlotArray<Counted, 3> table;
        table.Reserve(20);
        EXPECT_EQ(Counted::alive, 0) << "growing makes no elements; handing a slot out does";
        for (int i = 0; i < 30; ++i) table[table.Allocate()].value = i;
        EXPECT_EQ(Counted::alive, 30);
        // Releasing resets the element by assignment and does not destroy it, so the count stays
        // at 30 both here and when slot 4 is handed out again.
        table.Release(4);
        EXPECT_EQ(Counted::alive, 30) << "a released slot keeps its (reset) element";
        EXPECT_EQ(table[4].value, 0);
        ASSERT_EQ(table.Allocate(), 4u);
        EXPECT_EQ(Counted::alive, 30);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(TweenTable, AFreshManagerReusesTheBlocksOfTheLastOne) {
    auto fill = [](TweenManager& m, std::vector<float>& values) {
        // Each lambda keeps a pointer to its own element, so the vector must not be resized while
        // a manager uses it.
        for (float& v : values) m.To([p = &v] { return *p; }, [p = &v](float x) { *p = x; }, 1.0f, 1.0f);
    };
    std::vector<float> values(5000);
    std::size_t kept = 0;
    {
        TweenManager first;
        fill(first, values);
        first.Update(0.5f, 0.5f);
        EXPECT_GT(values.back(), 0.0f);
        // Measured while the manager lives, so the rise after its destruction is just what it
        // handed back, whatever was cached before.
        kept = CachedTableBytes();
    }
    const std::size_t afterFirst = CachedTableBytes();
    EXPECT_GT(afterFirst, kept) << "the first manager's blocks are kept";
    {
        TweenManager second;
        fill(second, values);
        EXPECT_LT(CachedTableBytes(), afterFirst) << "the second one takes them";
        second.Update(1.0f, 1.0f);
        EXPECT_EQ(values.front(), 1.0f);
        EXPECT_EQ(second.ActiveCount(), 0);
    }
}

}  // namespace
}  // namespace engine::detail
