/*
 * Checks that a Handle follows an Object without owning it and reads null once that object is
 * destroyed. A handle stores an id made of a slot index and a generation, and Object::Resolve
 * turns an id into a pointer only while both match a living object. The tests cover slot reuse,
 * growth of the slot table, conversions, constness and dereferencing a dead handle.
 */
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

using namespace engine;

namespace {
struct Thing : Object {};
struct Special : Thing {};
}  // namespace

TEST(Handle, ReadsNullOnceTheObjectIsFreed) {
    auto t = std::make_unique<Thing>();
    Handle<Thing> h(t.get());
    EXPECT_TRUE(h);
    EXPECT_EQ(h.Get(), t.get());
    t.reset();
    EXPECT_FALSE(h);
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_TRUE(h == nullptr);
}

TEST(Handle, ASlotReusedByANewObjectDoesNotRevive) {
    auto a = std::make_unique<Thing>();
    Handle<Thing> h(a.get());
    const int idA = a->GetInstanceID();
    a.reset();
    auto b = std::make_unique<Thing>();  // takes the freed slot
    // Equal indexes show that the slot really was reused, so only the generation can tell the old
    // handle from the new object. The instance id must differ for the same reason.
    EXPECT_EQ(b->Id().index, h.Id().index);
    EXPECT_FALSE(h);
    EXPECT_NE(b->GetInstanceID(), idA);
}

TEST(Handle, ConvertsToBaseAndComparesByObject) {
    auto s = std::make_unique<Special>();
    Handle<Special> hs(s.get());
    Handle<Thing> ht = hs;
    EXPECT_TRUE(ht == Handle<Thing>(s.get()));
    EXPECT_FALSE(Handle<Thing>());
    Handle<Thing> dead;
    {
        Thing tmp;
        // tmp dies at the closing brace, leaving a handle that once had a target. It must equal
        // one that never had any, even though their stored ids may differ.
        dead = &tmp;
    }
    EXPECT_TRUE(dead == Handle<Thing>());  // two null handles are equal
}

TEST(Handle, SurvivesTheSlotTableGrowingAndRejectsForeignIds) {
    auto first = std::make_unique<Thing>();
    Handle<Thing> h(first.get());
    std::vector<std::unique_ptr<Thing>> many;
    for (int i = 0; i < 5000; ++i) many.push_back(std::make_unique<Thing>());  // forces regrowth
    EXPECT_EQ(h.Get(), first.get());
    EXPECT_EQ(Handle<Thing>(many.back().get()).Get(), many.back().get());
    // The index lies far past the slots in use, so Resolve has to check the bound before it reads
    // a slot.
    const ObjectId beyond{many.back()->Id().index + 100000, 1};
    EXPECT_EQ(Object::Resolve(beyond), nullptr);
    ObjectId staleGen = many.front()->Id();
    // The slot is occupied, but a generation that was not issued to its object must not resolve.
    ++staleGen.generation;
    EXPECT_EQ(Object::Resolve(staleGen), nullptr);
    many.clear();
    first.reset();
    EXPECT_FALSE(h);
}

TEST(Handle, KeepsTheConstnessItWasMadeWith) {
    // Constness may be added but not dropped, and these checks fail at compile time rather than
    // when the test runs.
    static_assert(!std::is_constructible_v<Handle<Thing>, const Thing*>, "a const object must not give a T*");
    static_assert(std::is_constructible_v<Handle<const Thing>, Handle<Thing>>);
    static_assert(!std::is_constructible_v<Handle<Thing>, Handle<const Thing>>);
    static_assert(std::is_same_v<decltype(Handle<const Thing>().Get()), const Thing*>);
    const auto t = std::make_unique<const Special>();
    Handle<const Thing> h(t.get());
    EXPECT_EQ(h.Get(), t.get());
    EXPECT_EQ(&*h, t.get());
}

#ifndef NDEBUG
// Runs only in builds without NDEBUG. The .* in each pattern leaves room for a namespace or other
// prefix before the type name.
TEST(HandleDeathTest, DereferencingADeadHandleNamesTheType) {
    Handle<Special> dead;
    {
        Special tmp;
        dead = &tmp;
    }
    EXPECT_DEATH((void)dead->Id(), "-> on a dead Handle<.*Special>");
    EXPECT_DEATH((void)*dead, "\\* on a dead Handle<.*Special>");
}
#endif
