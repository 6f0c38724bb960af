/*
 * Builds a world's subsystems, steps them through one frame at a time and takes them down again in
 * a fixed order. RunFrame reads the clock once, then sets the phase, does the built-in work and
 * runs the hooks, phase after phase. Code called from a frame reads the current phase and frame
 * count to decide when its own work is due, so both are set before anything else runs. Pause,
 * focus and quit requests only leave a mark during a frame and are acted on at a point where no
 * phase is halfway through.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/scene/DelayedCalls.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/detail/Lifecycle.h"

namespace engine {
namespace {

// Live worlds, the current one last: the one singleton of the scene layer. A list rather than a
// single pointer, so that worlds may end in any order.
std::vector<World*>& Worlds() {
    static std::vector<World*> worlds;
    return worlds;
}
World* g_current = nullptr;

}  // namespace

World::World(std::unique_ptr<Clock> clock) : m_clock(std::move(clock)) {
    Worlds().push_back(this);
    if (!m_clock) m_clock = std::make_unique<ManualClock>();
    m_manualClock = dynamic_cast<ManualClock*>(m_clock.get());
    // Both start at the clock's present reading, so the first delta counts from construction even
    // when the clock does not begin at zero.
    m_clockStart = m_lastClock = m_clock->Seconds();
    // Current before the subsystems are built, so that a lookup of World::Current() in their
    // constructors finds this world.
    g_current = this;
    detail::FindableChanged();
    m_lifecycle = std::make_unique<detail::Lifecycle>(*this);
    m_routines = std::make_unique<RoutineScheduler>(m_time);
    m_delayed = std::make_unique<DelayedCalls>(m_time);
    m_scenes = std::make_unique<SceneSystem>(*this);
}

World::~World() {
    World* const outer = g_current;
    g_current = this;  // teardown callbacks see this world
    detail::FindableChanged();
    // Called while routines and delayed calls still exist: members go in reverse order of
    // declaration, so both are gone when m_lifecycle's own destructor calls Teardown again.
    m_lifecycle->Teardown();
    while (!m_services.empty()) {
        // Unlisted first: a service going can still look up those made before it, not itself.
        m_serviceAt[m_services.back().index] = nullptr;
        m_services.pop_back();
    }
    m_scenes->Clear();
    auto& worlds = Worlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
    // Ending a world that was not current changes nothing for the others: with A, B and C live and
    // C current, ending A leaves C, while ending C makes B current.
    g_current = outer != this ? outer : (worlds.empty() ? nullptr : worlds.back());
    detail::FindableChanged();
}

World* World::TryCurrent() { return g_current; }

World& World::Current() {
    if (!g_current) throw std::logic_error("no engine::World exists: make one before using scene objects");
    return *g_current;
}

void World::AdvanceTime() {
    const double now = m_clock->Seconds();
    double raw = now - m_lastClock;
    // Written as a negated test so that NaN becomes zero too, along with a clock that stood still
    // or went back.
    if (!(raw > 0.0)) raw = 0.0;
    m_lastClock = now;
    TimeState& t = m_time;
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(raw);
    t.unscaledTime += raw;
    // The cap comes before the scale: a raw delta of 0.5 with a maximum of 0.1 and a scale of 2
    // gives 0.2, while unscaledTime still grows by 0.5.
    t.deltaTime = std::min(t.unscaledDeltaTime, t.maximumDeltaTime) * t.timeScale;
    t.time += static_cast<double>(t.deltaTime);
    // Moves a fifth of the way to the new delta: 0.02 followed by 0.03 gives 0.022. Frame 1 has no
    // earlier value to blend with.
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;
    t.realtime = now - m_clockStart;
}

std::size_t World::NextServiceIndex() {
    static std::atomic<std::size_t> next{0};
    // Relaxed order is enough, since the numbers need only be distinct.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void World::AddService(std::size_t index, ServicePtr object) {
    // Indices are shared by all worlds, so this one may skip some; the gaps stay null, which
    // FindService reports as not made.
    if (index >= m_serviceAt.size()) m_serviceAt.resize(index + 1, nullptr);
    m_serviceAt[index] = object.get();
    m_services.push_back(ServiceSlot{index, std::move(object)});
}

void World::DeliverAppEvents() {
    if (m_appEvents.empty()) return;
    std::vector<AppEvent> events;
    // Swapped out first, so events queued by the callbacks below wait for the next frame and
    // cannot disturb this loop.
    events.swap(m_appEvents);
    for (const AppEvent& e : events) {
        if (e.isPause) {
            // A state already in force is not delivered again: two QueueLeave calls in a row give
            // one focus(false) and one pause(true).
            if (e.value == m_paused) continue;
            m_paused = e.value;
            m_lifecycle->SendAppEvent(detail::AppEvent::Pause, e.value);
            GuardedCall([&] { pauseDelivered.Invoke(e.value); });
        } else {
            if (e.value == m_focused) continue;
            m_focused = e.value;
            m_lifecycle->SendAppEvent(detail::AppEvent::Focus, e.value);
            GuardedCall([&] { focusDelivered.Invoke(e.value); });
        }
    }
}

void World::RunStarts() {
    // Set before the starts run, because QueueStart checks for this phase to put components
    // enabled by a Start off to the next frame.
    Enter(FramePhase::Start);
    m_lifecycle->RunStarts();
}

void World::RunFixedSteps() {
    TimeState& t = m_time;
    const double step = static_cast<double>(t.fixedDeltaTime);
    // Catches up with game time in whole steps: with a step of 0.02, fixedTime at 0 and time at
    // 0.05, it runs twice and carries 0.01 over to later frames.
    while (t.fixedTime + step <= t.time) {
        t.fixedTime += step;
        t.inFixedTimeStep = true;
        Enter(FramePhase::FixedUpdate);
        m_lifecycle->RunFixedUpdate();
        m_phases.Run(FramePhase::FixedUpdate);
        Enter(FramePhase::PhysicsStep);
        m_phases.Run(FramePhase::PhysicsStep);
        Enter(FramePhase::PhysicsContacts);
        m_phases.Run(FramePhase::PhysicsContacts);
        m_routines->RunFixedStep();
        t.inFixedTimeStep = false;
    }
}

bool World::RunFrame() {
    if (m_quit) return false;
    if (m_inFrame) {
        Log::Error("World::RunFrame called during a frame; ignored");
        return false;
    }
    m_inFrame = true;
    AdvanceTime();

    Enter(FramePhase::FrameStart);
    DeliverAppEvents();
    m_phases.Run(FramePhase::FrameStart);
    Enter(FramePhase::PollInput);
    m_phases.Run(FramePhase::PollInput);
    Enter(FramePhase::PlatformCallbacks);
    m_mainThread.Drain();
    m_phases.Run(FramePhase::PlatformCallbacks);
    // Scene work has no phase of its own; phase() still reads PlatformCallbacks here.
    m_scenes->Step();
    Enter(FramePhase::UIEvents);
    m_phases.Run(FramePhase::UIEvents);

    RunStarts();
    RunFixedSteps();
    // Run again for components enabled during the fixed steps, so that they start before this
    // frame's Update.
    RunStarts();

    Enter(FramePhase::Update);
    m_lifecycle->RunUpdate();
    m_phases.Run(FramePhase::Update);
    Enter(FramePhase::Routines);
    m_routines->RunFramePhase();
    m_phases.Run(FramePhase::Routines);
    Enter(FramePhase::DelayedCalls);
    m_delayed->Run();
    m_phases.Run(FramePhase::DelayedCalls);
    Enter(FramePhase::Tweens);
    m_phases.Run(FramePhase::Tweens);
    Enter(FramePhase::Animators);
    m_phases.Run(FramePhase::Animators);
    Enter(FramePhase::LateUpdate);
    m_lifecycle->RunLateUpdate();
    m_phases.Run(FramePhase::LateUpdate);
    Enter(FramePhase::ParticlesAndAudio);
    m_phases.Run(FramePhase::ParticlesAndAudio);
    Enter(FramePhase::Layout);
    m_phases.Run(FramePhase::Layout);
    Enter(FramePhase::Render);
    m_phases.Run(FramePhase::Render);
    Enter(FramePhase::EndOfFrame);
    m_routines->RunEndOfFrame();
    m_phases.Run(FramePhase::EndOfFrame);
    Enter(FramePhase::Destroys);
    m_lifecycle->RunDestroys();
    m_phases.Run(FramePhase::Destroys);
    Enter(FramePhase::FrameEnd);
    m_phases.Run(FramePhase::FrameEnd);

    m_inFrame = false;
    if (m_quitRequested) DoQuit();
    return !m_quit;
}

int World::RunFrames(int n, float dt) {
    if (!m_manualClock) {
        Log::Error("World::RunFrames needs a ManualClock; use RunFrame with other clocks");
        return 0;
    }
    int run = 0;
    for (int i = 0; i < n && !m_quit; ++i) {
        // The clock moves first, since AdvanceTime takes the delta from the difference between two
        // readings.
        m_manualClock->Advance(static_cast<double>(dt));
        RunFrame();
        // The frame in which the world quits counts as well: a Quit during the third of ten frames
        // returns 3.
        ++run;
    }
    return run;
}

void World::Quit() {
    if (m_quit) return;
    if (m_inFrame) {
        m_quitRequested = true;
        return;
    }
    DoQuit();
}

void World::DoQuit() {
    m_quitRequested = false;
    m_lifecycle->SendAppEvent(detail::AppEvent::Quit, true);
    GuardedCall([&] { quitting.Invoke(); });
    m_lifecycle->Teardown();
    // Set last, so hasQuit() is still false inside the quit callbacks and the teardown.
    m_quit = true;
}

void World::QueuePause(bool paused) { m_appEvents.push_back(AppEvent{true, paused}); }
void World::QueueFocus(bool focused) { m_appEvents.push_back(AppEvent{false, focused}); }
void World::QueueLeave() {
    QueueFocus(false);
    QueuePause(true);
}
void World::QueueReturn() {
    QueuePause(false);
    QueueFocus(true);
}

}  // namespace engine
