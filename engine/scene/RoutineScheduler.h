#pragma once
// Runs the routines of a world (see Routine.h for what routine code sees). Components start and
// stop routines; the World calls the Run functions at their places in the frame.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(Component& host, RoutineHandle handle);
    void StopAll(Component& host);
    bool IsRunning(const Component& host, RoutineHandle handle) const;
    // The frame a started routine ended in, when that was this frame or the one before; else -1.
    std::int64_t RecentEndFrame(std::uint64_t id) const;
    // The host is being freed: stops its routines and forgets it.
    void ReleaseHost(Component& host);

    // Routines waiting for a frame, seconds, a predicate or a nested routine.
    void RunFramePhase();
    void RunEndOfFrame();
    void RunFixedStep();

    // Started routines still alive.
    std::size_t Count() const { return m_live; }

    // For the awaiters.
    std::int64_t frame() const { return m_time.frameCount; }
    double scaledNow() const { return m_time.time; }
    double realNow() const { return m_time.realtime; }
    void Park(detail::RoutineState& s, detail::WaitKind kind);
    void ParkForNextFrame(detail::RoutineState& s);
    void ResumeNested(detail::RoutineState& child);
    void RoutineEnded(detail::RoutineState& s);
    // A routine's state is going away.
    void Forget(detail::RoutineState& s);

private:
    bool Ready(detail::RoutineState& s);
    // Ready, with a custom wait's poll guarded: false when it threw or ended the routine.
    bool PolledReady(detail::RoutineState& s);
    void Resume(detail::RoutineState& s);
    void Stop(detail::RoutineState& root);
    void DestroyRoot(detail::RoutineState& root);
    void EndAfterError(detail::RoutineState& s);
    // Resumes, in order, the routines parked in list before this call (those whose wait is over
    // when checkReady); routines parked meanwhile wait for the next run.
    void RunList(detail::RoutineList& list, bool checkReady);

    const TimeState& m_time;
    detail::RoutineState* m_checking = nullptr;  // polled now; cleared if it ends meanwhile
    detail::RoutineList m_frameList;
    detail::RoutineList m_endOfFrameList;
    detail::RoutineList m_fixedList;
    std::uint64_t m_nextId = 0;
    std::size_t m_live = 0;
    std::vector<std::pair<std::uint64_t, std::int64_t>> m_recentlyEnded;  // (id, frame), this frame and the last
};

}  // namespace engine
