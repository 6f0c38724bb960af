/*
 * Checks when routines resume, how many frames each kind of wait costs and what stops them.
 * Coroutines note marks of the form tag@frame, and Marks() picks these out of the journal, so an
 * expected list fixes both order and frame. StartCoroutine runs a routine to its first suspension,
 * and later segments run as Frames() advances the world. Lambda coroutines keep their captures in
 * the closure, not in the coroutine frame, so the closure must outlive the routine's last resume.
 */
#include <stdexcept>

#include "engine/scene/RoutineScheduler.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

struct Host : Probe {};

// The tag is taken by value so that the coroutine frame owns a copy; a reference to a caller's
// temporary would dangle after the first suspension. n yields make n + 1 segments: Steps("s", 2)
// notes s0, s1 and send.
Routine Steps(std::string tag, int n) {
    for (int i = 0; i < n; ++i) {
        Note(tag + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
        co_yield nullptr;
    }
    Note(tag + "end@" + std::to_string(Time::frameCount()));
}

// The target must stay valid for as long as the routine can resume; callers preset it to -1, which
// then means not resumed yet.
Routine WaitScaled(float t, int* resumedAt) {
    co_await WaitForSeconds(t);
    *resumedAt = Time::frameCount();
}

Routine WaitReal(float t, int* resumedAt) {
    co_await WaitForSecondsRealtime(t);
    *resumedAt = Time::frameCount();
}

Routine Inner(std::string tag) {
    Note(tag + ".first@" + std::to_string(Time::frameCount()));
    co_yield nullptr;
    Note(tag + ".last@" + std::to_string(Time::frameCount()));
}

Routine Outer() {
    Note("outer.before@" + std::to_string(Time::frameCount()));
    co_await Inner("inner");
    Note("outer.after@" + std::to_string(Time::frameCount()));
}

// Yields first, so the exception leaves a later segment and not the StartCoroutine call.
Routine Throws() {
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

Routine OuterOfThrowing() {
    co_await Throws();
    Note("outer.after@" + std::to_string(Time::frameCount()));
}

// A wait defined elsewhere (the way a tween module offers its completion).
struct Flag {
    bool set = false;
};
// The wait lasts while KeepWaiting returns true. It holds a reference, so the Flag has to outlive
// it.
class FlagWait final : public CustomYield {
public:
    explicit FlagWait(Flag& f) : m_flag(f) {}
    bool KeepWaiting() override { return !m_flag.set; }

private:
    Flag& m_flag;
};

struct Routines : WorldTest {
    Host* host = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        host = GameObject::Create("H")->AddComponent<Host>();
        Journal().clear();
    }
    // Relies on the '@' in the marks: callback lines such as "H.Update" have none and are left
    // out.
    Lines Marks() {
        Lines out;
        for (const auto& l : Journal())
            if (l.find('@') != std::string::npos) out.push_back(l);
        return out;
    }
};

}  // namespace

TEST_F(Routines, TheFirstSegmentRunsInsideStartAndEachYieldWaitsAFrame) {
    RoutineHandle h = host->StartCoroutine(Steps("s", 2));
    EXPECT_EQ(Marks(), (Lines{"s0@0"}));
    EXPECT_TRUE(host->IsRunning(h));
    Frames(3);
    EXPECT_EQ(Marks(), (Lines{"s0@0", "s1@1", "send@2"}));
    EXPECT_FALSE(host->IsRunning(h));
    EXPECT_EQ(world->routines().Count(), 0u);
}

TEST_F(Routines, AWaitOfTSecondsResumesAtTheFirstLaterFrameWhoseClockMovedByT) {
    struct Case {
        float seconds;
        int frame;  // frames of 0.25 s; the wait starts before frame 1
    };
    // 0.25 is exact in binary, so the frame sums carry no rounding. A wait of 0.3 is not covered
    // by 0.25 and ends at 0.5, in frame 2; zero and negative waits still cost one frame.
    const Case cases[] = {{-1.0f, 1}, {0.0f, 1}, {0.25f, 1}, {0.3f, 2}, {0.5f, 2}, {1.0f, 4}};
    // Sized up front because the routines hold pointers to the elements, which growing the vector
    // could invalidate.
    std::vector<int> scaled(std::size(cases), -1);
    std::vector<int> real(std::size(cases), -1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        host->StartCoroutine(WaitScaled(cases[i].seconds, &scaled[i]));
        host->StartCoroutine(WaitReal(cases[i].seconds, &real[i]));
    }
    Frames(5, 0.25f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(scaled[i], cases[i].frame) << "scaled " << cases[i].seconds;
        EXPECT_EQ(real[i], cases[i].frame) << "real " << cases[i].seconds;
    }
}

TEST_F(Routines, AZeroWaitStartedInAFrameResumesInTheNextOne) {
    int resumed = -1;
    host->onUpdate = [&](Probe& self) {
        if (Time::frameCount() == 1) self.StartCoroutine(WaitScaled(0.0f, &resumed));
    };
    Frames(1);
    EXPECT_EQ(resumed, -1);
    Frames(1);
    EXPECT_EQ(resumed, 2);
}

TEST_F(Routines, RealTimeWaitsIgnoreTheTimeScale) {
    int scaled = -1;
    int real = -1;
    // At scale 0 the scaled clock stands still, so that wait cannot end; the real one needs 2 x
    // 0.05 = 0.1 and ends in frame 2.
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(WaitScaled(0.1f, &scaled));
    host->StartCoroutine(WaitReal(0.1f, &real));
    Frames(3, 0.05f);
    EXPECT_EQ(scaled, -1);
    EXPECT_EQ(real, 2);
}

TEST_F(Routines, PredicatesAndCustomWaitsArePolledFromTheNextFrame) {
    int counter = 0;
    Flag flag;
    // Update raises the counter before the predicates are polled in the same frame: it reaches 2
    // in frame 2, and the first wait ends there, not in frame 3.
    host->onUpdate = [&](Probe&) { ++counter; };
    auto until = [&]() -> Routine {
        co_await WaitUntil([&] { return counter >= 2; });
        Note("until@" + std::to_string(Time::frameCount()));
        co_await WaitWhile([&] { return counter < 3; });
        Note("while@" + std::to_string(Time::frameCount()));
        co_await WaitUntil([] { return true; });  // true already: still the next frame
        Note("true@" + std::to_string(Time::frameCount()));
        co_await FlagWait(flag);
        Note("flag@" + std::to_string(Time::frameCount()));
    };
    host->StartCoroutine(until());
    Frames(5);
    flag.set = true;
    Frames(2);
    EXPECT_EQ(Marks(), (Lines{"until@2", "while@3", "true@4", "flag@6"}));
}

TEST_F(Routines, EndOfFrameAndFixedStepWaitsResumeAtTheirPlaceInTheFrame) {
    auto placed = []() -> Routine {
        co_await WaitForEndOfFrame{};
        Note("H.EndOfFrame");
        // Reached at the end of frame 1, after that frame's fixed step, so it resumes in frame 2
        // between H.FixedUpdate and H.Update.
        co_await WaitForFixedUpdate{};
        Note("H.AfterPhysics");
    };
    host->StartCoroutine(placed());
    Frames(2);
    EXPECT_EQ(Journal(), (Lines{"H.Start", "H.FixedUpdate", "H.Update", "H.LateUpdate", "H.EndOfFrame", "H.FixedUpdate",
                                "H.AfterPhysics", "H.Update", "H.LateUpdate"}));
}

TEST_F(Routines, ANestedRoutineRunsAtOnceAndItsCallerResumesAFrameAfterItEnds) {
    host->StartCoroutine(Outer());
    Frames(3);
    EXPECT_EQ(Marks(), (Lines{"outer.before@0", "inner.first@0", "inner.last@1", "outer.after@2"}));
    // Waiting on a started routine by its handle follows the same rule.
    Journal().clear();
    // Three frames have passed, so this routine begins at 3 and ends in frame 4, and the waiter
    // resumes in frame 5.
    RoutineHandle inner = host->StartCoroutine(Steps("s", 1));
    auto waiter = [inner]() -> Routine {
        co_await inner;
        Note("waited@" + std::to_string(Time::frameCount()));
    };
    host->StartCoroutine(waiter());
    Frames(3);
    EXPECT_EQ(Marks(), (Lines{"s0@3", "send@4", "waited@5"}));
}

TEST_F(Routines, RoutinesStopWithTheirObjectButNotWithTheirComponent) {
    host->StartCoroutine(Steps("a", 10));
    host->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Marks(), (Lines{"a0@0", "a1@1"}));
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(Marks(), (Lines{"a0@0", "a1@1"}));
    // A disabled component may start one; an inactive object may not.
    host->StartCoroutine(Steps("b", 1));
    host->gameObject()->SetActive(false);
    // A refused start returns a handle that tests false, and no c0 mark appears below: the body
    // never began.
    EXPECT_FALSE(host->StartCoroutine(Steps("c", 1)));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Coroutine couldn't be started because the game object 'H' is inactive!"));
    EXPECT_EQ(Marks(), (Lines{"a0@0", "a1@1", "b0@3"}));
}

TEST_F(Routines, DestroyingTheHostStopsItsRoutinesAtOnce) {
    host->StartCoroutine(Steps("a", 10));
    // The object itself stays until the end of the next frame, but its routine must not resume in
    // that frame, so no a1@1 follows.
    Destroy(host->gameObject());
    Frames(2);
    EXPECT_EQ(Marks(), (Lines{"a0@0"}));
    EXPECT_EQ(world->routines().Count(), 0u);
}

TEST_F(Routines, StopByHandleAllOrFromInside) {
    RoutineHandle a = host->StartCoroutine(Steps("a", 10));
    host->StartCoroutine(Steps("b", 10));
    host->StopCoroutine(a);
    Frames(1);
    host->StopAllCoroutines();
    Frames(1);
    EXPECT_EQ(Marks(), (Lines{"a0@0", "b0@0", "b1@1"}));
    RoutineHandle self;
    auto stopsItself = [&]() -> Routine {
        // This yield lets StartCoroutine return and fill in self before the routine uses it, which
        // is also why self is captured by reference.
        co_yield nullptr;
        host->StopCoroutine(self);
        Note("rest of the segment@" + std::to_string(Time::frameCount()));
        co_yield nullptr;
        Note("never@");
    };
    self = host->StartCoroutine(stopsItself());
    Frames(3);
    EXPECT_EQ(Marks().back(), "rest of the segment@3");
    EXPECT_EQ(world->routines().Count(), 0u);
}

TEST_F(Routines, AnExceptionEndsOnlyTheRoutineThatThrew) {
    host->StartCoroutine(Throws());
    host->StartCoroutine(Steps("s", 2));
    host->StartCoroutine(OuterOfThrowing());
    Frames(3);
    // One exception comes from Throws started directly, one from Throws inside OuterOfThrowing,
    // which itself goes on in frame 2.
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
    EXPECT_EQ(Marks(), (Lines{"s0@0", "s1@1", "send@2", "outer.after@2"}));
    EXPECT_EQ(world->routines().Count(), 0u);
}

TEST_F(Routines, StoppingOrDestroyingDuringARunIsSafe) {
    // a stops b (next in line); c destroys its own host; d's predicate destroys d's host.
    auto* other = GameObject::Create("O")->AddComponent<Host>();
    auto* third = GameObject::Create("T")->AddComponent<Host>();
    RoutineHandle b;
    auto a = [&]() -> Routine {
        co_yield nullptr;
        // b is still empty when a() starts and is assigned before frame 1 reads it. a runs ahead
        // of b, so b1 never appears.
        host->StopCoroutine(b);
        Note("a@" + std::to_string(Time::frameCount()));
    };
    auto c = [other]() -> Routine {
        co_yield nullptr;
        DestroyImmediate(other->gameObject());
        Note("c@" + std::to_string(Time::frameCount()));  // the rest of the segment still runs
        co_yield nullptr;
        Note("c never@");
    };
    auto d = [third]() -> Routine {
        co_await WaitUntil([third] {
            // The routine must stay stopped although the predicate then returns true. From here on
            // third dangles, so the predicate must not be polled again.
            DestroyImmediate(third->gameObject());
            return true;
        });
        Note("d never@");
    };
    host->StartCoroutine(a());
    b = host->StartCoroutine(Steps("b", 5));
    other->StartCoroutine(c());
    third->StartCoroutine(d());
    Frames(3);
    EXPECT_EQ(Marks(), (Lines{"b0@0", "a@1", "c@1"}));
    EXPECT_EQ(world->routines().Count(), 0u);
}
