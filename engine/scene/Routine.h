#pragma once
// Routines: C++20 coroutines hosted by a component.
//
//   Routine Blink() {
//       for (;;) {
//           renderer->SetEnabled(!renderer->enabled());
//           co_await WaitForSeconds(0.5f);          // or: co_yield WaitForSeconds(0.5f);
//       }
//   }
//   RoutineHandle h = StartCoroutine(Blink());      // the first segment runs inside this call
//
// Awaitables (each also works with co_yield):
//   co_yield nullptr / NextFrame{}     the next frame's routine phase
//   WaitForSeconds(t)                  scaled time; WaitForSecondsRealtime(t): real time
//   WaitUntil(pred) / WaitWhile(pred)  polled once a frame from the next frame on
//   WaitForEndOfFrame{}                after rendering, this frame (next frame if already past)
//   WaitForFixedUpdate{}               after the next physics step
//   AnotherRoutine()                   runs it nested at once; resumes no earlier than the frame
//                                      after it ends
//   a RoutineHandle                    waits until that routine ends, same frame rule
//   anything derived from CustomYield  polled like WaitUntil (tweens, async loads)
//
// Routines waiting in one phase run in the order they first started waiting there.
// Rules: a wait of t seconds resumes at the first later frame whose clock has moved by at least t
// (t <= 0: the next frame, never the same one). A routine stops when its host's object is
// deactivated or destroyed, not when the component is merely disabled. An exception escaping a
// routine is logged and ends that routine only (a nested one ends; its caller goes on). Resuming
// allocates nothing: the coroutine frame is allocated once, when the routine is created, and
// comes from the frames of routines that ended when one of its size is free.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/RoutineFrames.h"
#include "engine/scene/RoutineHandle.h"

namespace engine {

class RoutineScheduler;

// A wait that another module defines. Polled once per frame in the routine phase, starting the
// frame after the wait began; the routine resumes in the first frame where KeepWaiting() is
// false. The object must live while the routine waits on it (a temporary in the co_await
// expression does: it lives in the coroutine frame).
class CustomYield {
public:
    virtual ~CustomYield() = default;
    virtual bool KeepWaiting() = 0;
};

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};

template <class F> class WaitUntil final : public CustomYield {
public:
    explicit WaitUntil(F predicate) : m_predicate(std::move(predicate)) {}
    bool KeepWaiting() override { return !m_predicate(); }

private:
    F m_predicate;
};
template <class F> WaitUntil(F) -> WaitUntil<F>;

template <class F> class WaitWhile final : public CustomYield {
public:
    explicit WaitWhile(F predicate) : m_predicate(std::move(predicate)) {}
    bool KeepWaiting() override { return m_predicate(); }

private:
    F m_predicate;
};
template <class F> WaitWhile(F) -> WaitWhile<F>;

namespace detail {

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    Custom,
    Nested,
    EndOfFrame,
    FixedStep,
    Done
};

struct RoutineState;

// The routines waiting in one phase, in the order they came to it: a run walks an array, not a
// chain of frames, so it can fetch the next routines while one runs. A routine that leaves
// leaves a null, closed by the next run once there are many.
struct RoutineList {
    std::vector<RoutineState*> items;
    std::size_t holes = 0;
    bool running = false;  // a run walks it: no compaction
    // The frame number, for the list of routines waiting for a later frame (null for the others):
    // a routine that waits for the next frame again keeps its place without a call.
    const std::int64_t* frameCount = nullptr;
    void PushBack(RoutineState& s);
    void Remove(RoutineState& s);
    void Compact();
    bool Empty() const { return items.size() == holes; }
};

// Scheduling state of one coroutine, the base of its promise.
struct RoutineState {
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();

    // What a frame's run reads and writes first, together.
    WaitKind wait = WaitKind::None;
    bool done = false;
    bool stopRequested = false;
    bool childDone = false;
    int running = 0;               // roots: members of this chain executing right now
    std::int64_t frame = 0;        // when the wait began, or when the awaited routine ended
    RoutineState* root = nullptr;  // the started routine this one runs under (itself for a root)
    std::coroutine_handle<> handle;
    RoutineList* list = nullptr;
    std::uint32_t slot = 0;  // its place in list
    RoutineScheduler* scheduler = nullptr;
    double since = 0.0;
    float seconds = 0.0f;
    CustomYield* custom = nullptr;

    RoutineState* parent = nullptr;  // the routine awaiting this nested one
    RoutineState* hostPrev = nullptr;
    RoutineState* hostNext = nullptr;
    HostedRoutines* hostList = nullptr;
    ObjectId host;
    std::uint64_t id = 0;
};

// Called from the awaiters; defined with the scheduler.
void ParkNextFrameElsewhere(RoutineState& s);
// Most routines wait for the next frame again and again: they stay where they are.
inline void ParkNextFrame(RoutineState& s) {
    if (s.list && s.list->frameCount) {
        s.wait = WaitKind::NextFrame;
        s.frame = *s.list->frameCount;
        return;
    }
    ParkNextFrameElsewhere(s);
}
void ParkSeconds(RoutineState& s, float seconds, bool realtime);
void ParkCustom(RoutineState& s, CustomYield& wait);
void ParkEndOfFrame(RoutineState& s);
void ParkFixedStep(RoutineState& s);
void StartNested(RoutineState& parent, RoutineState& child);
void FinishRoutine(RoutineState& s) noexcept;
void FailRoutine(RoutineState& s, std::exception_ptr e) noexcept;
bool RoutineRunning(const RoutineHandle& h);
// True while the routine runs, and in the frame it ended in.
bool RoutineWaitGoesOn(const RoutineHandle& h);

// Waits for a started routine to end.
class HandleWait final : public CustomYield {
public:
    explicit HandleWait(RoutineHandle h) : m_handle(h) {}
    bool KeepWaiting() override { return RoutineWaitGoesOn(m_handle); }

private:
    RoutineHandle m_handle;
};

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(m_handle); }
    // Hands the coroutine over (to the scheduler or to an awaiting routine).
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle h) : m_handle(h) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;

    template <class Park> struct ParkAwaiter {
        detail::RoutineState* state;
        Park park;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) { park(*state); }
        void await_resume() const noexcept {}
    };
    template <class Park> static ParkAwaiter<Park> MakeAwaiter(detail::RoutineState* s, Park p) {
        return ParkAwaiter<Park>{s, p};
    }

    struct CustomAwaiter {
        detail::RoutineState* state;
        CustomYield* wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) { detail::ParkCustom(*state, *wait); }
        void await_resume() const noexcept {}
    };
    struct HandleAwaiter {
        detail::RoutineState* state;
        detail::HandleWait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) { detail::ParkCustom(*state, wait); }
        void await_resume() const noexcept {}
    };
    // Owns the nested coroutine while the outer one waits on it.
    struct NestedAwaiter {
        detail::RoutineState* state;
        Handle child;
        NestedAwaiter(detail::RoutineState* s, Handle c) : state(s), child(c) {}
        NestedAwaiter(NestedAwaiter&& o) noexcept : state(o.state), child(std::exchange(o.child, {})) {}
        NestedAwaiter(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(NestedAwaiter&&) = delete;
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child; }
        void await_suspend(std::coroutine_handle<>);
        void await_resume() const noexcept {}
    };

public:
    struct promise_type : detail::RoutineState {
        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

        Routine get_return_object() {
            handle = Handle::from_promise(*this);
            return Routine(Handle::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() const noexcept { return false; }
                void await_suspend(Handle h) noexcept { detail::FinishRoutine(h.promise()); }
                void await_resume() const noexcept {}
            };
            return Final{};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { detail::FailRoutine(*this, std::current_exception()); }

        auto await_transform(NextFrame) {
            return MakeAwaiter(this, [](detail::RoutineState& s) { detail::ParkNextFrame(s); });
        }
        auto await_transform(WaitForSeconds w) {
            return MakeAwaiter(this, [t = w.seconds](detail::RoutineState& s) { detail::ParkSeconds(s, t, false); });
        }
        auto await_transform(WaitForSecondsRealtime w) {
            return MakeAwaiter(this, [t = w.seconds](detail::RoutineState& s) { detail::ParkSeconds(s, t, true); });
        }
        auto await_transform(WaitForEndOfFrame) {
            return MakeAwaiter(this, [](detail::RoutineState& s) { detail::ParkEndOfFrame(s); });
        }
        auto await_transform(WaitForFixedUpdate) {
            return MakeAwaiter(this, [](detail::RoutineState& s) { detail::ParkFixedStep(s); });
        }
        CustomAwaiter await_transform(CustomYield& awaited) { return CustomAwaiter{this, &awaited}; }
        CustomAwaiter await_transform(CustomYield&& awaited) { return CustomAwaiter{this, &awaited}; }
        HandleAwaiter await_transform(RoutineHandle h) { return HandleAwaiter{this, detail::HandleWait(h)}; }
        NestedAwaiter await_transform(Routine&& child) { return NestedAwaiter(this, child.Release()); }
        // Anything else is refused: only the scheduler may resume a routine.
        template <class T>
        requires(!std::is_base_of_v<CustomYield, std::remove_cvref_t<T>>) void await_transform(T&&) = delete;

        auto yield_value(std::nullptr_t) { return await_transform(NextFrame{}); }
        auto yield_value(NextFrame v) { return await_transform(v); }
        auto yield_value(WaitForSeconds v) { return await_transform(v); }
        auto yield_value(WaitForSecondsRealtime v) { return await_transform(v); }
        auto yield_value(WaitForEndOfFrame v) { return await_transform(v); }
        auto yield_value(WaitForFixedUpdate v) { return await_transform(v); }
        CustomAwaiter yield_value(CustomYield& v) { return await_transform(v); }
        CustomAwaiter yield_value(CustomYield&& v) { return await_transform(std::move(v)); }
        HandleAwaiter yield_value(RoutineHandle h) { return await_transform(h); }
        NestedAwaiter yield_value(Routine&& child) { return await_transform(std::move(child)); }
    };
};

inline void Routine::NestedAwaiter::await_suspend(std::coroutine_handle<>) {
    detail::StartNested(*state, child.promise());
}

}  // namespace engine
