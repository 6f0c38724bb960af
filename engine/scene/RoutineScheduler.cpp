/*
 * Moves coroutines between three lists, waiting for a later frame, the end of the frame or a
 * physics step, and resumes them when the matching run comes round. Start links a routine to its
 * host and runs its first segment at once; each wait then parks the routine's state in a list, and
 * RunList picks it up from there. A nested routine shares the root of its caller and is parked on
 * its own, while the caller waits for the child's end mark. A root is destroyed only when none of
 * its chain is executing, so a stop asked for from inside is carried out once the resume returns.
 */
#include "engine/scene/RoutineScheduler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Distance in list places: while the routine at index 0 is stepped, the frame of the one at index
// 8 is fetched.
constexpr std::size_t kAhead = 8;
// Lists shorter than this stay in the caches from frame to frame: asking ahead only costs.
constexpr std::size_t kPrefetchFrom = 4096;
}  // namespace

namespace detail {

void RoutineList::PushBack(RoutineState& s) {
    s.list = this;
    s.slot = static_cast<std::uint32_t>(items.size());
    items.push_back(&s);
}

// Leaves a null instead of shifting the rest, so the other slots stay valid. During a run even an
// all-null array keeps its size, because RunList still indexes up to the count it took at its
// start.
void RoutineList::Remove(RoutineState& s) {
    if (s.slot < items.size() && items[s.slot] == &s) {
        items[s.slot] = nullptr;
        ++holes;
    }
    s.list = nullptr;
    if (holes == items.size() && !running) {
        items.clear();
        holes = 0;
    }
}

// Closes the gaps in place, keeping the order and rewriting each slot, which Remove relies on to
// find its entry. It must not happen during a run, whose index would then point at other routines.
void RoutineList::Compact() {
    std::size_t w = 0;
    for (RoutineState* s : items) {
        if (!s) continue;
        s->slot = static_cast<std::uint32_t>(w);
        items[w++] = s;
    }
    items.resize(w);
    holes = 0;
}

void HostedRoutines::PushBack(RoutineState& s) {
    s.hostList = this;
    s.hostPrev = tail;
    s.hostNext = nullptr;
    if (tail)
        tail->hostNext = &s;
    else
        head = &s;
    tail = &s;
}

// Clearing hostList tells DestroyRoot and the state's destructor that the unlinking is already
// done.
void HostedRoutines::Remove(RoutineState& s) {
    if (s.hostPrev)
        s.hostPrev->hostNext = s.hostNext;
    else
        head = s.hostNext;
    if (s.hostNext)
        s.hostNext->hostPrev = s.hostPrev;
    else
        tail = s.hostPrev;
    s.hostPrev = s.hostNext = nullptr;
    s.hostList = nullptr;
}

// Runs when the coroutine frame is destroyed, for roots and nested routines alike, so no list
// keeps a pointer into freed memory.
RoutineState::~RoutineState() {
    if (scheduler) scheduler->Forget(*this);
    if (list) list->Remove(*this);
    if (hostList) hostList->Remove(*this);
}

void ParkNextFrameElsewhere(RoutineState& s) {
    if (s.scheduler) s.scheduler->ParkForNextFrame(s);
}

void ParkSeconds(RoutineState& s, float seconds, bool realtime) {
    if (!s.scheduler) return;
    s.since = realtime ? s.scheduler->realNow() : s.scheduler->scaledNow();
    s.seconds = seconds;
    s.scheduler->Park(s, realtime ? WaitKind::RealSeconds : WaitKind::ScaledSeconds);
}

void ParkCustom(RoutineState& s, CustomYield& wait) {
    if (!s.scheduler) return;
    s.custom = &wait;
    s.scheduler->Park(s, WaitKind::Custom);
}

void ParkEndOfFrame(RoutineState& s) {
    if (s.scheduler) s.scheduler->Park(s, WaitKind::EndOfFrame);
}

void ParkFixedStep(RoutineState& s) {
    if (s.scheduler) s.scheduler->Park(s, WaitKind::FixedStep);
}

void StartNested(RoutineState& parent, RoutineState& child) {
    if (!parent.scheduler) return;
    child.scheduler = parent.scheduler;
    child.root = parent.root;
    child.parent = &parent;
    child.host = parent.host;
    // Must come before the child is resumed: a child that ends without waiting sets childDone
    // inside ResumeNested, and a later reset would leave the parent waiting forever. Parking first
    // matters too, as Park writes the frame that RoutineEnded then updates.
    parent.childDone = false;
    parent.scheduler->Park(parent, WaitKind::Nested);
    parent.scheduler->ResumeNested(child);
}

// Reached at the final suspend point, where the frame still exists but may not be resumed again,
// hence the removal from the list. A root is then destroyed by Resume, a nested routine by the
// awaiter that owns it.
void FinishRoutine(RoutineState& s) noexcept {
    s.done = true;
    s.wait = WaitKind::Done;
    if (s.list) s.list->Remove(s);
    if (s.scheduler) s.scheduler->RoutineEnded(s);
}

// Only logs; the coroutine then goes on to its final suspend point, where FinishRoutine ends it.
// Nothing may escape from here, since an exception leaving a noexcept function terminates the
// program.
void FailRoutine(RoutineState& s, std::exception_ptr e) noexcept {
    try {
        Log::Exception(e, Object::Resolve(s.host));
    } catch (...) {}
}

bool RoutineRunning(const RoutineHandle& h) {
    auto* host = dynamic_cast<Component*>(Object::Resolve(h.host));
    if (!host || !host->gameObject() || !host->gameObject()->world()) return false;
    return host->gameObject()->world()->routines().IsRunning(*host, h);
}

bool RoutineWaitGoesOn(const RoutineHandle& h) {
    auto* host = dynamic_cast<Component*>(Object::Resolve(h.host));
    if (!host || !host->gameObject() || !host->gameObject()->world()) return false;
    RoutineScheduler& scheduler = host->gameObject()->world()->routines();
    if (scheduler.IsRunning(*host, h)) return true;
    // A routine that ended in frame 10 still counts as waited for when polled in frame 10; in
    // frame 11 the test 10 >= 11 fails and the waiter goes on. An unknown id gives -1, which ends
    // the wait at once.
    const std::int64_t ended = scheduler.RecentEndFrame(h.id);
    return ended >= 0 && ended >= scheduler.frame();
}

}  // namespace detail

using detail::RoutineState;
using detail::WaitKind;

RoutineScheduler::RoutineScheduler(const TimeState& time) : m_time(time) {
    // Only this list gets the counter, which is what lets ParkNextFrame re-park in place without a
    // call. It is a pointer, so the current number is read each time.
    m_frameList.frameCount = &m_time.frameCount;
}
RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine) return {};
    Routine::Handle h = routine.Release();
    GameObject* go = host.gameObject();
    if (!go || !go->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + (go ? go->name() : std::string()) +
                       "' is inactive!",
                   &host);
        // Release gave up ownership, so each early return has to destroy the coroutine itself.
        h.destroy();
        return {};
    }
    if (host.markedForDestruction()) {
        h.destroy();
        return {};
    }
    RoutineState& s = h.promise();
    s.scheduler = this;
    s.root = &s;
    s.host = host.Id();
    // Ids start at 1, because a handle with id 0 reads as empty.
    s.id = ++m_nextId;
    host.m_routines.PushBack(s);
    ++m_live;
    const RoutineHandle handle{host.Id(), s.id};
    // Everything above must be set first: the first segment may park, start nested routines or
    // stop itself. It may also run to the end, which frees s, so the handle was built beforehand.
    Resume(s);
    return handle;
}

void RoutineScheduler::Park(RoutineState& s, WaitKind kind) {
    s.wait = kind;
    s.frame = m_time.frameCount;
    detail::RoutineList& target = kind == WaitKind::EndOfFrame  ? m_endOfFrameList
                                  : kind == WaitKind::FixedStep ? m_fixedList
                                                                : m_frameList;
    // A routine waiting in the same list again keeps its place: routines of a list run in the
    // order they first came to it.
    if (s.list == &target) return;
    if (s.list) s.list->Remove(s);
    target.PushBack(s);
}

// Runs inside the parent's suspension, within a Resume that already counts the root as running, so
// the count is left alone.
void RoutineScheduler::ResumeNested(RoutineState& child) { child.handle.resume(); }

void RoutineScheduler::RoutineEnded(RoutineState& s) {
    if (s.parent) {
        s.parent->childDone = true;
        // Replaces the frame in which the parent began to wait: if the child ends in frame 20, the
        // parent resumes in frame 21 at the earliest, even if its place in the list comes later in
        // the same run.
        s.parent->frame = m_time.frameCount;
    }
}

// The frame test comes first, so a predicate is not polled in the frame its wait began. For
// example, 0.5 seconds begun at time 2.0 in frame 10 fails in frame 11 at 2.25 and passes in frame
// 12 at 2.5.
bool RoutineScheduler::Ready(RoutineState& s) {
    const std::int64_t now = m_time.frameCount;
    switch (s.wait) {
        case WaitKind::NextFrame: return now > s.frame;
        case WaitKind::ScaledSeconds: return now > s.frame && m_time.time - s.since >= static_cast<double>(s.seconds);
        case WaitKind::RealSeconds: return now > s.frame && m_time.realtime - s.since >= static_cast<double>(s.seconds);
        case WaitKind::Custom: return now > s.frame && !s.custom->KeepWaiting();
        case WaitKind::Nested: return s.childDone && now > s.frame;
        default: return true;
    }
}

void RoutineScheduler::ParkForNextFrame(RoutineState& s) {
    s.wait = WaitKind::NextFrame;
    s.frame = m_time.frameCount;
    if (s.list == &m_frameList) return;
    if (s.list) s.list->Remove(s);
    m_frameList.PushBack(s);
}

inline void RoutineScheduler::Resume(RoutineState& s) {
    RoutineState& root = *s.root;
    s.wait = WaitKind::None;
    ++root.running;
    s.handle.resume();
    // The outermost resume of the chain does the destroying, as the frame must not be freed while
    // its code is on the stack. After this line s may be gone.
    if (--root.running == 0 && (root.done || root.stopRequested)) DestroyRoot(root);
}

// Requires that nothing in the chain is executing. Destroying the root's frame also destroys the
// nested routines held by its awaiters. The end is recorded for stopped routines too, so those
// waiting on the handle follow the same frame rule.
void RoutineScheduler::DestroyRoot(RoutineState& root) {
    if (root.hostList) root.hostList->Remove(root);
    m_recentlyEnded.emplace_back(root.id, m_time.frameCount);
    --m_live;
    root.handle.destroy();
}

void RoutineScheduler::Stop(RoutineState& root) {
    if (root.running > 0)
        root.stopRequested = true;
    else
        DestroyRoot(root);
}

void RoutineScheduler::Stop(Component& host, RoutineHandle handle) {
    if (!handle || handle.host != host.Id()) return;
    for (RoutineState* s = host.m_routines.head; s; s = s->hostNext) {
        if (s->id == handle.id) {
            Stop(*s);
            return;
        }
    }
}

void RoutineScheduler::StopAll(Component& host) {
    for (RoutineState* s = host.m_routines.head; s;) {
        // Read before Stop, which may free s.
        RoutineState* next = s->hostNext;
        Stop(*s);
        s = next;
    }
}

bool RoutineScheduler::IsRunning(const Component& host, RoutineHandle handle) const {
    if (!handle || handle.host != host.Id()) return false;
    for (const RoutineState* s = host.m_routines.head; s; s = s->hostNext)
        if (s->id == handle.id) return !s->stopRequested && !s->done;
    return false;
}

void RoutineScheduler::ReleaseHost(Component& host) {
    for (RoutineState* s = host.m_routines.head; s;) {
        RoutineState* next = s->hostNext;
        if (s->running > 0) {
            s->stopRequested = true;
            // The host goes away while this routine is still executing, so it is unlinked now;
            // Resume destroys it later through stopRequested.
            host.m_routines.Remove(*s);
        } else {
            DestroyRoot(*s);
        }
        s = next;
    }
}

void RoutineScheduler::EndAfterError(RoutineState& s) {
    if (s.root == &s) {
        Stop(s);
        return;
    }
    // A nested routine is only marked as ended here; its frame stays until the caller resumes and
    // drops the awaiter.
    s.done = true;
    s.wait = WaitKind::Done;
    if (s.list) s.list->Remove(s);
    RoutineEnded(s);
}

std::int64_t RoutineScheduler::RecentEndFrame(std::uint64_t id) const {
    for (const auto& e : m_recentlyEnded)
        if (e.first == id) return e.second;
    return -1;
}

void RoutineScheduler::RunFramePhase() {
    if (!m_recentlyEnded.empty()) {
        // In frame 10 this keeps ends from frames 9 and 10 and drops older ones.
        const std::int64_t keepFrom = m_time.frameCount - 1;
        std::erase_if(m_recentlyEnded, [keepFrom](const auto& e) { return e.second < keepFrom; });
    }
    RunList(m_frameList, true);
}

void RoutineScheduler::Forget(RoutineState& s) {
    if (m_checking == &s) m_checking = nullptr;
}

bool RoutineScheduler::PolledReady(RoutineState& s) {
    if (s.wait != WaitKind::Custom) return Ready(s);
    // Polling runs foreign code, which may even end this routine.
    m_checking = &s;
    bool ready = false;
    try {
        ready = Ready(s);
    } catch (...) {
        Log::Exception(std::current_exception(), Object::Resolve(s.host));
        if (m_checking) EndAfterError(s);
        m_checking = nullptr;
        return false;
    }
    // Null means that Forget ran during the poll: the state was destroyed and must not be resumed,
    // whatever the poll returned.
    const bool gone = m_checking == nullptr;
    m_checking = nullptr;
    return ready && !gone;
}

void RoutineScheduler::RunList(detail::RoutineList& list, bool checkReady) {
    if (list.Empty() || list.running) return;
    // Compacts once at least an eighth of the places are null: with 100 places, 13 nulls do it
    // (104 >= 100) and 12 do not (96).
    if (list.holes * 8 >= list.items.size()) list.Compact();
    // Routines that start waiting here during the run are appended: they wait for the next run.
    // Those that leave meanwhile leave a null.
    list.running = true;
    const std::size_t n = list.items.size();
    // The frame number holds for the whole run: a routine that waits for the next frame again
    // during it waits for this number to move on.
    const std::int64_t now = m_time.frameCount;
    const auto step = [&](RoutineState* s) {
        if (!s) return;
        // The common case, a wait for the next frame, is told without a call.
        if (checkReady && !(s->wait == WaitKind::NextFrame ? now > s->frame : PolledReady(*s))) return;
        Resume(*s);
    };
    std::size_t i = 0;
    // A step waits on the memory of its frame more than it computes: in a list too long for the
    // caches, ask for the frames of the routines a few places on (the scheduler's fields in the
    // first line, the suspend point and the first locals of a small frame two lines on). The list
    // is read anew at every step: routines that start waiting here meanwhile may move it.
    if (n >= kPrefetchFrom) {
        // Stops where no entry lies eight places on; with 4096 entries the loop below steps the
        // last eight.
        for (; i + kAhead < n; ++i) {
            if (const RoutineState* ahead = list.items[i + kAhead]) {
                const char* p = reinterpret_cast<const char*>(ahead);
                __builtin_prefetch(p);
                __builtin_prefetch(p + 128);
            }
            step(list.items[i]);
        }
    }
    for (; i < n; ++i) step(list.items[i]);
    list.running = false;
    // Does the clearing that Remove holds back while a run is under way.
    if (list.holes == list.items.size()) {
        list.items.clear();
        list.holes = 0;
    }
}

void RoutineScheduler::RunEndOfFrame() { RunList(m_endOfFrameList, false); }
void RoutineScheduler::RunFixedStep() { RunList(m_fixedList, false); }

}  // namespace engine
