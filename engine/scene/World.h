#pragma once
// The world: every scene object, the scenes, time, routines, delayed calls and the frame loop.
//
// One World is current at a time (World::Current(); the scene layer's only process-wide state
// besides the type registries). The static fronts (Time, SceneManager, GameObject::Find,
// Destroy, Instantiate, FindObjectsOfType) act on it. Making a World makes it current; destroying
// it tears everything down (OnDisable then OnDestroy of every component, each in reverse creation
// order, then the services) and makes the most recent live world current again.
//
// Tests make a World per case and drive it with fixed frame deltas:
//
//   World world;                      // manual clock, an empty scene "Untitled" loaded
//   auto* go = GameObject::Create("Player");
//   go->AddComponent<Mover>();
//   world.RunFrames(3, 0.02f);
//
// Modules above keep their per-world state in a service (created on first use, destroyed after
// every object, in reverse order of creation) and add their frame work through phases():
//
//   struct PhysicsWorld { explicit PhysicsWorld(World& w); Subscription step; ... };
//   world.Service<PhysicsWorld>();
//
// Frame order: see FramePhase.h. Pause and focus changes are queued and delivered at the start of
// the next frame, by execution order then creation order, to every component on an active object
// whose Awake ran (enabled or not): leaving gives focus(false) then pause(true); returning gives
// pause(false) then focus(true). Quit: OnApplicationQuit to the same components in the same
// order, then `quitting` fires, then the teardown; a Quit during a frame waits for its end.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Clock.h"
#include "engine/scene/FramePhase.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/PhaseHooks.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace engine {

class RoutineScheduler;
class DelayedCalls;
namespace detail {
class Lifecycle;
}

class World {
public:
    explicit World(std::unique_ptr<Clock> clock = std::make_unique<ManualClock>());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world; Current() throws std::logic_error when there is none.
    static World* TryCurrent();
    static World& Current();

    // One frame, its delta read from the clock. False once the world has quit.
    bool RunFrame();
    // With a ManualClock: n times advance the clock by dt and run a frame. Stops after a quit.
    // Returns the number of frames run.
    int RunFrames(int n, float dt);

    // Quits now, or at the end of the frame when called during one.
    void Quit();
    bool hasQuit() const { return m_quit; }
    bool inFrame() const { return m_inFrame; }
    // The phase running now (FrameEnd between frames).
    FramePhase phase() const { return m_phase; }

    void QueuePause(bool paused);
    void QueueFocus(bool focused);
    // Leaving: focus(false) then pause(true). Returning: pause(false) then focus(true).
    void QueueLeave();
    void QueueReturn();
    bool paused() const { return m_paused; }
    bool focused() const { return m_focused; }

    Clock& clock() { return *m_clock; }
    // The clock when it is a ManualClock, else nullptr.
    ManualClock* manualClock() { return m_manualClock; }
    TimeState& time() { return m_time; }
    const TimeState& time() const { return m_time; }
    PhaseHooks& phases() { return m_phases; }
    MainThreadQueue& mainThread() { return m_mainThread; }
    SceneSystem& scenes() { return *m_scenes; }
    RoutineScheduler& routines() { return *m_routines; }
    DelayedCalls& delayedCalls() { return *m_delayed; }
    detail::Lifecycle& lifecycle() { return *m_lifecycle; }

    // After the components' pause / focus callbacks (the platform layer saves preferences there).
    Event<bool> pauseDelivered;
    Event<bool> focusDelivered;
    // After the OnApplicationQuit callbacks, before the teardown.
    Event<> quitting;

    // The per-world state of a module: made on first use (with World& when T takes one),
    // destroyed after every object.
    template <class T> T& Service() {
        if (T* found = FindService<T>()) return *found;
        T* made;
        if constexpr (std::is_constructible_v<T, World&>)
            made = new T(*this);
        else
            made = new T();
        AddService(ServiceIndex<T>(), ServicePtr(made, [](void* p) { delete static_cast<T*>(p); }));
        return *made;
    }
    template <class T> T* FindService() {
        // Physics queries and other per-call lookups come here: an index, not a search by type.
        const std::size_t i = ServiceIndex<T>();
        return i < m_serviceAt.size() ? static_cast<T*>(m_serviceAt[i]) : nullptr;
    }

private:
    using ServicePtr = std::unique_ptr<void, void (*)(void*)>;
    struct ServiceSlot {
        std::size_t index;
        ServicePtr object;
    };
    // One number per service type for the whole process, handed out on the type's first use.
    static std::size_t NextServiceIndex();
    template <class T> static std::size_t ServiceIndex() {
        static const std::size_t index = NextServiceIndex();
        return index;
    }
    void AddService(std::size_t index, ServicePtr object);

    void AdvanceTime();
    void DeliverAppEvents();
    void RunStarts();
    void RunFixedSteps();
    void Enter(FramePhase phase) { m_phase = phase; }
    void DoQuit();

    std::unique_ptr<Clock> m_clock;
    ManualClock* m_manualClock = nullptr;
    TimeState m_time;
    double m_clockStart = 0.0;
    double m_lastClock = 0.0;
    PhaseHooks m_phases;
    MainThreadQueue m_mainThread;
    std::unique_ptr<detail::Lifecycle> m_lifecycle;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<DelayedCalls> m_delayed;
    std::unique_ptr<SceneSystem> m_scenes;
    std::vector<ServiceSlot> m_services;  // in the order made, destroyed the other way round
    std::vector<void*> m_serviceAt;       // by ServiceIndex, null where none is made

    struct AppEvent {
        bool isPause;
        bool value;
    };
    std::vector<AppEvent> m_appEvents;
    bool m_paused = false;
    bool m_focused = true;
    bool m_inFrame = false;
    bool m_quitRequested = false;
    bool m_quit = false;
    FramePhase m_phase = FramePhase::FrameEnd;
};

}  // namespace engine
