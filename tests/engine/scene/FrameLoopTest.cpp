/*
 * Drives worlds frame by frame and checks the clock, the fixed steps, the order of phases, the
 * services each world owns and the queue that hands work from other threads to the frame loop.
 * Modules hook into phases through subscriptions, which remove their hook when reset. Where order
 * matters, callbacks write to a journal or a log that is compared line by line.
 */
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/PhaseHooks.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

struct Stepper : Component {
    int fixedSteps = 0;
    float fixedDelta = 0.0f;
    float fixedTimeSeen = 0.0f;
    void FixedUpdate() override {
        // Inside a fixed step deltaTime() and time() report the fixed clock, so the values kept
        // here differ from those of the frame around it.
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
        fixedTimeSeen = Time::time();
    }
};

// What a module above the scene layer keeps per world.
struct ModuleService {
    // The subscriptions are stored as members so that the hooks last as long as the service. The
    // last one is added after render but has order -1, so it runs before it.
    explicit ModuleService(World& w) {
        step = w.phases().Add(FramePhase::PhysicsStep, [] { Note("physics"); });
        render = w.phases().Add(FramePhase::Render, [] { Note("render"); });
        early = w.phases().Add(
            FramePhase::Render, [] { Note("render-first"); }, -1);
    }
    Subscription step, render, early;
};

// Two services that note, when they go, which of the pair their world still has.
struct EarlierService;
struct LaterService;
struct NotingService {
    World& world;
    // While this is null, Note does nothing, so a service that was given no log is destroyed
    // silently.
    std::vector<std::string>* log = nullptr;
    explicit NotingService(World& w) : world(w) {}
    void Note(const char* who) const;
};
struct EarlierService : NotingService {
    using NotingService::NotingService;
    // The derived destructor runs before the base members are destroyed, so Note can still use
    // world and log.
    ~EarlierService() { Note("earlier"); }
};
struct LaterService : NotingService {
    using NotingService::NotingService;
    ~LaterService() { Note("later"); }
};
void NotingService::Note(const char* who) const {
    if (!log) return;
    log->push_back(std::string(who) + ": earlier " + (world.FindService<EarlierService>() ? "there" : "gone") +
                   ", later " + (world.FindService<LaterService>() ? "there" : "gone"));
}

using FrameLoop = WorldTest;

}  // namespace

TEST_F(FrameLoop, TimeFollowsTheClockWithClampAndScale) {
    Frames(1, 0.1f);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    // Only the scaled delta is clamped. The unscaled delta and real time keep the full second, so
    // real time stands at 0.1 + 1.0 = 1.1.
    Frames(1, 1.0f);  // clamped to a third of a second
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.1f, 1e-6f);
    Time::SetTimeScale(0.5f);
    // At half speed 0.2 s counts as 0.1 s of scaled time, while unscaled time grows by the full
    // amount to 0.1 + 1.0 + 0.2 = 1.3.
    Frames(1, 0.2f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_NEAR(Time::time(), 0.1f + 1.0f / 3.0f + 0.1f, 1e-6f);
    EXPECT_NEAR(Time::unscaledTime(), 1.3f, 1e-6f);
    // A negative scale is refused with an error, and the previous 0.5 stays in force.
    Time::SetTimeScale(-1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Time.timeScale is out of range"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(FrameLoop, FixedStepsFollowTheScaledClockInStepsOfTwoHundredths) {
    auto* s = GameObject::Create("S")->AddComponent<Stepper>();
    struct Case {
        float dt;
        int steps;  // total after the frame
    };
    // The clock reaches 0.01, 0.02, 0.07, 0.075 and 0.115 s. These hold 0, 1, 3, 3 and 5 whole
    // steps of 0.02 s, so what is left over from one frame carries into the next.
    const Case cases[] = {{0.01f, 0}, {0.01f, 1}, {0.05f, 3}, {0.005f, 3}, {0.04f, 5}};
    for (const Case& c : cases) {
        Frames(1, c.dt);
        EXPECT_EQ(s->fixedSteps, c.steps) << "after a frame of " << c.dt;
    }
    EXPECT_FLOAT_EQ(s->fixedDelta, 0.02f);
    // The fifth step saw 5 * 0.02 = 0.1 s, although the frame clock already stands at 0.115.
    EXPECT_NEAR(s->fixedTimeSeen, 0.1f, 1e-6f);
    EXPECT_FALSE(Time::inFixedTimeStep());
}

TEST_F(FrameLoop, ModulesAddWorkToPhasesInFrameOrder) {
    world->Service<ModuleService>();
    // Repeated requests return the same instance. A second one would add its hooks again and
    // double the physics and render notes below.
    EXPECT_EQ(&world->Service<ModuleService>(), world->FindService<ModuleService>());
    auto* p = GameObject::Create("A")->AddComponent<Probe>();
    (void)p;
    // Held in a local so that the hook can be removed while the world lives on. Hooks run after
    // the components' own callbacks of the phase.
    auto late = world->phases().Add(FramePhase::Update, [] { Note("update-hook"); });
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "physics", "A.Update",
                                "update-hook", "A.LateUpdate", "render-first", "render"}));
    late.Reset();
    Journal().clear();
    Frames(1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "update-hook"), 0);
}

TEST(WorldServices, EachWorldHasItsOwnAndTheLastMadeGoesFirst) {
    std::vector<std::string> log;
    {
        World a;
        World b;
        a.Service<EarlierService>().log = &log;
        a.Service<LaterService>().log = &log;
        EXPECT_EQ(b.FindService<EarlierService>(), nullptr);
        // This request also creates the service in b, without a log, so its end leaves no line in
        // the result.
        EXPECT_NE(&b.Service<LaterService>(), &a.Service<LaterService>());
        EXPECT_EQ(b.FindService<EarlierService>(), nullptr);
        EXPECT_EQ(a.FindService<LaterService>(), &a.Service<LaterService>());
    }
    // Services go in reverse order of creation, so a later one can still find an earlier one while
    // it is being destroyed. A service is no longer found once its own destructor runs, hence
    // "later gone" in the first line.
    EXPECT_EQ(log, (std::vector<std::string>{"later: earlier there, later gone", "earlier: earlier gone, later gone"}));
}

TEST_F(FrameLoop, PostedAnswersArriveInTheCallbackPhaseOfTheNextFrame) {
    auto* p = GameObject::Create("A")->AddComponent<Probe>();
    Frames(1);
    Journal().clear();
    p->onUpdate = [this](Probe&) {
        // Callbacks run before Update, so by now the callback phase of frame 2 has passed and the
        // answer waits for frame 3.
        if (Time::frameCount() == 2) world->mainThread().Post([] { Note("answer"); });
    };
    // Joining at once makes sure the post is queued before the next frame begins. The posted
    // function itself runs in that frame, ahead of Update.
    std::thread([this] { world->mainThread().Post([] { Note("from a thread"); }); }).join();
    Frames(2);
    EXPECT_EQ(Only({"Update"}).size(), 2u);
    Lines order;
    for (const auto& l : Journal())
        if (l == "answer" || l == "from a thread" || l == "A.Update") order.push_back(l);
    EXPECT_EQ(order, (Lines{"from a thread", "A.Update", "answer", "A.Update"}));
}

TEST_F(FrameLoop, TheManualClockSetsTheWallClockAndTimeZone) {
    ManualClock* clock = world->manualClock();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(Time::utcNowTicks(), ManualClock::kDefaultStartTicks);
    clock->SetUtcTicks(Clock::kUnixEpochTicks);
    clock->SetUtcOffsetSeconds(-5 * 3600);
    Frames(2, 0.5f);
    // The clock moves on from the time that was set: two frames of 0.5 s add one second. The
    // offset leaves the UTC ticks alone.
    EXPECT_EQ(Time::utcNowTicks(), Clock::kUnixEpochTicks + Clock::kTicksPerSecond);
    EXPECT_EQ(Time::utcOffsetSeconds(), -5 * 3600);

    World real(std::make_unique<SystemClock>());
    // Only a manual clock can be stepped by a given time. With another clock RunFrames runs
    // nothing and returns 0, while a single RunFrame still works.
    EXPECT_EQ(real.RunFrames(1, 0.1f), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RunFrames needs a ManualClock"));
    EXPECT_GT(Time::utcNowTicks(), Clock::kUnixEpochTicks);
    EXPECT_TRUE(real.RunFrame());
}
