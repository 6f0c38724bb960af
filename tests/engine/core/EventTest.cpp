/*
 * Pins down the order, lifetime and re-entrancy rules of Event. Handlers append a tag to the
 * shared g_calls list, and each test compares that list with the expected sequence after raising
 * the event. Handlers may be free functions, object methods or lambdas; lambdas are removed by the
 * id AddFunction returns, or through a Subscription.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;
void FreeA(int) { g_calls.push_back("A"); }
void FreeB(int) { g_calls.push_back("B"); }

struct Listener : Object {
    std::string tag;
    explicit Listener(std::string t) : tag(std::move(t)) {}
    void On(int) { g_calls.push_back(tag); }
};

struct EventTest : ::testing::Test {
    // The list is global, so tags from an earlier test would otherwise leak into the next.
    void SetUp() override { g_calls.clear(); }
};

}  // namespace

// Removal works from the back: A B A becomes A B, then B.
TEST_F(EventTest, CallsInOrderTwiceWhenAddedTwiceAndRemovesTheLastMatch) {
    Event<int> e;
    e.Invoke(1);  // no handler: nothing
    e.Add(&FreeA);
    e.Add(&FreeB);
    e.Add(&FreeA);
    e(0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "A"}));
    g_calls.clear();
    e.Remove(&FreeA);  // the last A goes
    e.Remove(&FreeA);
    e.Remove(&FreeA);  // absent: nothing
    e(0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B"}));
}

TEST_F(EventTest, ACallRunsTheSnapshotTakenWhenItStarted) {
    Event<int> e;
    std::uint64_t second = 0;
    // second is captured by reference because its id is known only after the next handler has been
    // added.
    e.AddFunction([&](int) {
        g_calls.push_back("first");
        e.RemoveFunction(second);
        e.AddFunction([](int) { g_calls.push_back("late"); });
    });
    second = e.AddFunction([](int) { g_calls.push_back("second"); });
    e(0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"}));
    g_calls.clear();
    // The first raise added one "late" handler. This raise adds another, but its snapshot is
    // already taken, so "late" appears once.
    e(0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventTest, NestedRaiseRunsItsOwnSnapshotToCompletion) {
    Event<int> e;
    e.AddFunction([&](int depth) {
        g_calls.push_back("outer" + std::to_string(depth));
        // The nested raise runs both handlers with depth 1 before the outer one goes on, hence
        // inner1 comes before inner0.
        if (depth == 0) e(1);
    });
    e.AddFunction([](int depth) { g_calls.push_back("inner" + std::to_string(depth)); });
    e(0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"outer0", "outer1", "inner1", "inner0"}));
}

TEST_F(EventTest, HandlersOfAFreedObjectAreNeverCalled) {
    static Event<int> staticEvent;  // outlives every listener, as static events do
    auto a = std::make_unique<Listener>("a");
    auto b = std::make_unique<Listener>("b");
    staticEvent.Add(a.get(), &Listener::On);
    staticEvent.Add(b.get(), &Listener::On);
    // Passing an owner ties the lambda to that object's life, although the lambda itself never
    // touches it.
    staticEvent.AddFunction([](int) { g_calls.push_back("owned"); }, a.get());
    a.reset();
    staticEvent(0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b"}));
    // Both handlers of the freed object have left the count, not merely been skipped.
    EXPECT_EQ(staticEvent.Count(), 1u);
    staticEvent.Remove(b.get(), &Listener::On);
    EXPECT_TRUE(staticEvent.Empty());
}

TEST_F(EventTest, SubscriptionEndsWithItsScopeAndSurvivesTheEvent) {
    auto e = std::make_unique<Event<int>>();
    {
        Subscription s = e->Subscribe([](int) { g_calls.push_back("s"); });
        (*e)(0);
    }
    (*e)(0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s"}));
    // This subscription outlives its event, so neither Reset nor its destructor may reach into the
    // event.
    Subscription late = e->Subscribe([](int) {});
    e.reset();
    EXPECT_FALSE(late.Active());
    late.Reset();  // the event is gone: nothing happens
}

TEST_F(EventTest, AnExceptionEndsTheCallAndReachesTheCaller) {
    Event<int> e;
    e.AddFunction([](int) { throw std::runtime_error("boom"); });
    e.Add(&FreeA);
    // The handler added after the throwing one does not run.
    EXPECT_THROW(e(0), std::runtime_error);
    EXPECT_TRUE(g_calls.empty());
}
