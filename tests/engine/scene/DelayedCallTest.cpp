/*
 * Checks when delayed component calls fire, in which order, and what ends them. Each call notes
 * its object, method and frame number in a shared journal, which the tests compare with the
 * expected lines after stepping frames of fixed length. Methods are invoked by name, so the
 * fixture registers them before any test schedules a call.
 */
#include "engine/scene/DelayedCalls.h"
#include "engine/scene/Messages.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

struct Caller : Component {
    void Ping() { Note(name() + ".Ping@" + std::to_string(Time::frameCount())); }
    void Pong() { Note(name() + ".Pong@" + std::to_string(Time::frameCount())); }
};

struct DelayedCallsTest : WorldTest {
    Caller* a = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        MessageRegistry::Register<Caller>("Ping", &Caller::Ping);
        MessageRegistry::Register<Caller>("Pong", &Caller::Pong);
        a = GameObject::Create("A")->AddComponent<Caller>();
    }
};

}  // namespace

TEST_F(DelayedCallsTest, ACallFiresInTheFirstLaterFrameThatReachedItsTime) {
    struct Case {
        float delay;
        int frame;  // frames of 0.25 s
    };
    // Frames end at 0.25, 0.5, 0.75 and 1.0 s. Delays up to 0.25 fire in frame 1, 0.3 has to wait
    // for 0.5 s in frame 2, and 1.0 is reached exactly in frame 4. A negative delay behaves like
    // zero.
    const Case cases[] = {{-1.0f, 1}, {0.0f, 1}, {0.25f, 1}, {0.3f, 2}, {1.0f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        // A new world restarts the clock and the frame count for each case. The fixture's a
        // belonged to the old one, so the case makes its own caller.
        world = std::make_unique<World>();
        Journal().clear();
        auto* caller = GameObject::Create("A")->AddComponent<Caller>();
        caller->Invoke("Ping", c.delay);
        EXPECT_TRUE(caller->IsInvoking("Ping"));
        Frames(5, 0.25f);
        EXPECT_EQ(Journal(), (Lines{"A.Ping@" + std::to_string(c.frame)}));
        EXPECT_FALSE(caller->IsInvoking());
    }
}

TEST_F(DelayedCallsTest, DueCallsRunByDueTimeThenInSchedulingOrder) {
    auto* b = GameObject::Create("B")->AddComponent<Caller>();
    b->Invoke("Pong", 0.2f);
    a->Invoke("Pong", 0.1f);
    a->Invoke("Ping", 0.2f);
    b->Invoke("Ping", 0.1f);
    // One long frame makes all four calls due together. The 0.1 s pair runs first, and within each
    // pair the call scheduled earlier wins, whichever object it is on.
    Frames(1, 0.5f);
    EXPECT_EQ(Journal(), (Lines{"A.Pong@1", "B.Ping@1", "B.Pong@1", "A.Ping@1"}));
}

TEST_F(DelayedCallsTest, RepeatingCallsSurviveDisableAndDeactivationUntilCancelled) {
    a->InvokeRepeating("Ping", 0.0f, 0.5f);
    Frames(1, 0.25f);  // due at 0: fires in frame 1, then at 0.5, 1.0 ...
    a->SetEnabled(false);
    a->gameObject()->SetActive(false);
    Frames(3, 0.25f);
    a->CancelInvoke("Ping");
    // Frame 6 reaches 1.5 s, when the next call would have been due, so these frames prove the
    // cancel.
    Frames(2, 0.25f);
    EXPECT_EQ(Journal(), (Lines{"A.Ping@1", "A.Ping@2", "A.Ping@4"}));
}

TEST_F(DelayedCallsTest, CallsEndWithTheirComponent) {
    a->Invoke("Ping", 0.1f);
    a->InvokeRepeating("Pong", 0.1f, 0.1f);
    Destroy(a->gameObject());
    Frames(3, 0.1f);
    EXPECT_TRUE(Journal().empty());
    // The pending entries themselves must be gone, not merely skipped when they come due.
    EXPECT_EQ(world->delayedCalls().Count(), 0u);
}

TEST_F(DelayedCallsTest, CallbacksByFunctionAndBadRequests) {
    int n = 0;
    a->InvokeCallback(
        "count", [&] { ++n; }, 0.0f, 0.1f);
    Frames(3, 0.1f);
    EXPECT_EQ(n, 3);
    a->CancelInvoke();
    Frames(1, 0.1f);
    EXPECT_EQ(n, 3);

    a->Invoke("Missing", 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to Invoke method: "));
    // With a rate of zero the due time would never move on, so the request is refused and nothing
    // is left pending.
    a->InvokeRepeating("Ping", 0.0f, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invoke repeat rate has to be larger than 0.00001F"));
    EXPECT_FALSE(a->IsInvoking());
}
