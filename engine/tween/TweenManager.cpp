#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/tween/detail/EaseFormulas.h"

namespace engine {

using namespace detail;

namespace detail {
std::uint32_t NextPluginId() {
    static std::uint32_t next = 0;
    return next++;
}
}  // namespace detail

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        Log::Error("[Tween] time scale must be 0 or more; kept " + std::to_string(m_timeScale));
        return;
    }
    m_timeScale = scale;
}

void TweenManager::Reserve(std::uint32_t tweens) {
    m_records.Reserve(tweens);
    m_active.reserve(tweens);
    m_pending.reserve(tweens);
    m_released.reserve(tweens);
}

Tween TweenManager::CreateRecord(ValuePool* pool, std::uint32_t slot, float duration, std::uint32_t flags) {
    Busy busy(*this);
    if (!(duration >= 0.0f)) {
        Log::Warning("[Tween] a tween's duration must be 0 or more; using 0");
        duration = 0.0f;
    }
    const std::uint32_t index = m_records.Allocate();
    // Lanes hold kMinLane tweens or more each, so these never grow during an update.
    if (const std::size_t lanes = m_records.Capacity() / kMinLane + 1; m_lanes.capacity() < lanes) {
        m_lanes.reserve(std::max(lanes, 2 * m_lanes.capacity()));
        m_nextLanes.reserve(m_lanes.capacity());
    }
    // A free slot holds the defaults (fresh, or reset by Release): only what differs is written.
    Record& r = m_records[index];
    const std::uint32_t generation = r.cold().generation;
    r.flags = flag::Playing | flag::AutoKill | flag::DelayDone | flags;
    r.duration = duration;
    r.cold().pool = pool;
    r.cold().slot = slot;
    r.run = pool ? &RunInLoop<ApplyThroughPool> : &RunInLoop<ApplyNothing>;
    (m_busy > 1 ? m_pending : m_active).push_back(index);
    return Tween(this, index, generation);
}

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    ValueTween<float> kind;
    kind.getter = [from] { return from; };
    kind.setter = std::move(onUpdate);
    kind.end = to;
    return Make(std::move(kind), duration);
}

Tween TweenManager::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    Tween t = CreateRecord(nullptr, 0, 0.0f);
    t.SetDelay(delay).SetUpdate(ignoreTimeScale).SetEase(Ease::Linear).OnComplete(std::move(callback));
    return t;
}

Sequence TweenManager::NewSequence() {
    const std::uint32_t slot = m_sequences.Allocate();
    Tween t = CreateRecord(nullptr, slot, 0.0f, flag::Sequence | flag::StartupDone);
    m_records[t.m_index].ease = Ease::Linear;
    return Sequence(this, t.m_index, t.m_generation);
}

TweenManager::Record* TweenManager::Find(std::uint32_t index, std::uint32_t generation) {
    if (!m_records.Contains(index)) return nullptr;
    Record& r = m_records[index];
    return r.cold().generation == generation && !(r.flags & (flag::Killed | flag::Free)) ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<TweenManager*>(this)->Find(index, generation);
}

TweenManager::Extras& TweenManager::ExtrasOf(Record& record) {
    if (!record.cold().extras) {
        record.cold().extras = m_extras.Allocate() + 1;
        record.flags |= flag::HasExtras;
    }
    return m_extras[record.cold().extras - 1];
}

const TweenManager::Extras* TweenManager::ExtrasIf(const Record& record) const {
    return record.cold().extras ? &m_extras[record.cold().extras - 1] : nullptr;
}

// --- the update

inline float TweenManager::EaseInline(const Record& r, float time) const {
    if (r.ease == Ease::Custom) {
        if (r.duration <= 0.0f) return 1.0f;
        const Extras* e = ExtrasIf(r);
        if (e && e->curveEase) return e->curve.Evaluate(time / r.duration * e->curveLength);
        if (e && e->customEase) return e->customEase(time, r.duration);
        return time / r.duration;
    }
    if (r.flags & flag::EaseParams) {
        const Extras& e = m_extras[r.cold().extras - 1];
        return EvaluateEase(r.ease, time, r.duration, e.overshoot, e.period);
    }
    return Easing::Evaluate(r.ease, time, r.duration);
}

void TweenManager::RefreshApply(Record& r) {
    r.inverseDuration = r.duration > 0.0f ? 1.0f / r.duration : 0.0f;
    if (r.cold().direct && !(r.flags & (flag::Snapping | flag::Blendable))) {
        r.cold().pool->Publish(r.cold().slot, r.payload);
        r.run = r.cold().direct;
    } else {
        r.run = r.cold().pool ? &RunInLoop<ApplyThroughPool> : &RunInLoop<ApplyNothing>;
    }
}

// What a tween needs when its run did not take it: the delay, its start, a loop end, callbacks.
inline void TweenManager::StepOne(std::uint32_t index, Record& r, float scaled, float unscaled) {
    const std::uint32_t f = r.flags;
    if ((f & (flag::Playing | flag::Killed | flag::Sequenced | flag::Complete)) != flag::Playing) return;
    float dt = (f & flag::Unscaled) ? unscaled : scaled;
    if (f & flag::HasTimeScale) dt *= m_extras[r.cold().extras - 1].timeScale;
    Step(index, r, dt);
}

void TweenManager::Update(float deltaScaled, float deltaUnscaled) {
    if (m_updating) {
        Log::Error("[Tween] Update called from inside a tween update; ignored");
        return;
    }
    Busy busy(*this, Busy::kUpdate);
    m_updating = true;
    // Lanes form over the tweens that pass through the runs unless something was asked of the
    // manager since the last update: then it may well be asked again, and they would not last.
    m_laneBuild = m_quiet;
    m_quiet = true;
    // Time never runs backwards here: a negative or broken delta counts as none.
    const float scaled = deltaScaled > 0.0f ? deltaScaled * m_timeScale : 0.0f;
    const float unscaled = deltaUnscaled > 0.0f ? deltaUnscaled * m_timeScale : 0.0f;
    // Nothing is added to or removed from m_active while busy. The common case goes by runs: a
    // running value tween inside its loop, with nothing to call every frame, and those after it
    // that write their values the same way.
    RunState s{m_active.data(), 0, m_active.size(), scaled, unscaled, kNoLane};
    while (s.at < s.count) {
        // The handler sits outside the loop so the loop itself stays tight; a getter or setter
        // that throws ends its own tween only, and the loop resumes after it.
        try {
            while (s.at < s.count) {
                const std::size_t at = s.at;
                const std::uint32_t index = s.active[at];
                s.laneStart = m_laneCursor < m_lanes.size() ? m_lanes[m_laneCursor].first : kNoLane;
                if (index == s.laneStart) {
                    m_lanes[m_laneCursor].run(*this, s);
                    continue;
                }
                Record& r = m_records[index];
                if ((r.flags & kFastMask) == kFastWant) {
                    r.run(*this, s);
                    if (s.at != at) continue;
                }
                StepOne(s.active[at], r, scaled, unscaled);
                s.at = at + 1;
            }
        } catch (...) {
            DropLanes();
            Log::Exception(std::current_exception());
            KillRecord(s.active[s.at], false);
            ++s.at;
        }
    }
    // A lane's tweens stay in the active list while it lives, so every lane was reached; the
    // write-back keeps the records right should one not have been.
    for (std::size_t i = m_laneCursor; i < m_lanes.size(); ++i) WriteBack(m_lanes[i], 0, m_lanes[i].count);
    m_lanes.swap(m_nextLanes);
    m_nextLanes.clear();
    m_laneCursor = 0;
    m_laneBuild = false;
    m_updating = false;
}

void TweenManager::CloseLane(LaneSegment& forming) {
    if (m_laneBuild && forming.count >= kMinLane) m_nextLanes.push_back(forming);
    forming.count = 0;
}

void TweenManager::WriteBack(const LaneSegment& lane, std::uint32_t from, std::uint32_t to) {
    const LaneColumns& c = m_records.Lane(lane.first);
    const std::uint32_t slot = lane.first % RecordLayout::kChunkSize;
    for (std::uint32_t i = from; i < to; ++i) m_records[lane.first + i].position = c.position[slot + i];
}

// The lane being run stops at its tween `at`, which takes the general step: the tweens before it
// form a lane for the next update, those after it stay a lane for this one (either part, when
// too short, goes back to the records).
void TweenManager::SplitLane(std::uint32_t at) {
    const LaneSegment lane = m_lanes[m_laneCursor];
    WriteBack(lane, at, at + 1);
    if (at >= kMinLane) {
        m_nextLanes.push_back(LaneSegment{lane.first, at, lane.run, lane.unscaled});
    } else {
        WriteBack(lane, 0, at);
    }
    const std::uint32_t rest = lane.count - at - 1;
    if (rest >= kMinLane) {
        m_lanes[m_laneCursor] = LaneSegment{lane.first + at + 1, rest, lane.run, lane.unscaled};
    } else {
        WriteBack(lane, at + 1, lane.count);
        ++m_laneCursor;
    }
}

void TweenManager::DropLanes() {
    for (const LaneSegment& lane : m_nextLanes) WriteBack(lane, 0, lane.count);
    for (std::size_t i = m_laneCursor; i < m_lanes.size(); ++i) WriteBack(m_lanes[i], 0, m_lanes[i].count);
    m_lanes.clear();
    m_nextLanes.clear();
    m_laneCursor = 0;
    ++m_laneEpoch;
    m_laneBuild = false;
}

void TweenManager::Step(std::uint32_t index, Record& r, float dt) {
    if (!(r.flags & flag::DelayDone)) {
        r.cold().delayElapsed += dt;
        if (r.cold().delayElapsed < r.cold().delay) return;
        dt = r.cold().delayElapsed - r.cold().delay;
        r.cold().delayElapsed = r.cold().delay;
        r.flags |= flag::DelayDone;
    }
    if (r.target && !IsAlive(r.target)) {
        KillRecord(index, false);
        return;
    }
    if (!(r.flags & flag::Started)) {
        if (!Start(index, true) || !(r.flags & flag::Playing)) return;
    }
    Advance(index, r, dt);
}

bool TweenManager::Start(std::uint32_t index, bool callbacks) {
    Record& r = m_records[index];
    r.flags |= flag::Started;
    if (callbacks && (r.flags & flag::HasExtras)) {
        if (!Fire(index, CallbackId::Start) || !Fire(index, CallbackId::Play)) return false;
    }
    if (!(r.flags & flag::StartupDone)) Startup(r);
    return true;
}

void TweenManager::Startup(Record& r) {
    r.flags |= flag::StartupDone;
    const float size = r.cold().pool ? r.cold().pool->Startup(r.cold().slot, r.flags) : 0.0f;
    if ((r.flags & flag::SpeedBased) && !(r.flags & flag::Sequenced)) {
        r.duration = r.duration > 0.0f ? size / r.duration : 0.0f;
    }
    RefreshApply(r);
}

void TweenManager::Advance(std::uint32_t index, Record& r, float dt) {
    float position = r.position + dt;
    if (position < r.duration && !(r.flags & flag::Sequence)) {
        // Inside the current loop: the path nearly every update takes.
        r.position = position;
        Render(r, r.completedLoops, position);
        if (r.flags & flag::HasOnUpdate) Fire(index, CallbackId::Update);
        return;
    }
    int loops = r.completedLoops;
    int steps = 0;
    bool complete = false;
    if (position >= r.duration) {
        if (r.duration > 0.0f) {
            const double passed = std::floor(static_cast<double>(position) / r.duration);
            steps = passed < 1e9 ? static_cast<int>(passed) : 1000000000;
            position = static_cast<float>(static_cast<double>(position) - steps * static_cast<double>(r.duration));
            if (!(position >= 0.0f)) position = 0.0f;
            if (position >= r.duration) position = 0.0f;
        } else {
            steps = 1;  // a zero-length loop ends on every update, one at a time
            position = 0.0f;
        }
        if (r.cold().loops >= 0 && static_cast<long long>(loops) + steps >= r.cold().loops) {
            steps = r.cold().loops - loops;
            loops = r.cold().loops;
            position = r.duration;
            complete = true;
        } else {
            loops += steps;
        }
    }
    Goto(index, loops, position, steps, complete, true);
}

bool TweenManager::Goto(std::uint32_t index, int loops, float position, int steps, bool complete, bool callbacks) {
    Record& r = m_records[index];
    const std::uint32_t generation = r.cold().generation;
    if (r.flags & flag::Sequence) {
        DriveSequence(index, loops, position, complete, callbacks);
        if (r.cold().generation != generation) return false;
    }
    r.completedLoops = loops;
    r.position = position;
    if (complete) {
        r.flags = (r.flags | flag::Complete) & ~flag::Playing;
    } else {
        r.flags &= ~flag::Complete;
    }
    if (!(r.flags & flag::Sequence)) Render(r, complete ? loops - 1 : loops, position);
    if (callbacks && (r.flags & flag::HasExtras)) {
        if ((r.flags & flag::HasOnUpdate) && !Fire(index, CallbackId::Update)) return false;
        if (steps > 0 && m_extras[r.cold().extras - 1][CallbackId::StepComplete]) {
            for (int s = 0; s < steps; ++s)
                if (!Fire(index, CallbackId::StepComplete)) return false;
        }
        if (complete && !Fire(index, CallbackId::Complete)) return false;
    }
    if (complete && (r.flags & flag::AutoKill) && !(r.flags & flag::Sequenced)) {
        KillRecord(index, false);
        return false;
    }
    return true;
}

void TweenManager::Render(Record& r, int loop, float position) {
    if (!r.cold().pool) return;
    float time = position;
    int increment = 0;
    if (r.loopType == LoopType::Yoyo) {
        if (loop & 1) time = r.duration - position;
    } else if (r.loopType == LoopType::Incremental) {
        increment = loop;
    }
    r.cold().pool->Apply(r.cold().slot, EaseInline(r, time), increment, r.flags);
}

float TweenManager::EaseAt(const Record& r, float time) const { return EaseInline(r, time); }

bool TweenManager::Fire(std::uint32_t index, CallbackId which) {
    Record& r = m_records[index];
    if (!r.cold().extras) return !(r.flags & flag::Killed);
    Extras& e = m_extras[r.cold().extras - 1];  // stays put until the next flush
    TweenCallback& slot = e[which];
    if (!slot) return !(r.flags & flag::Killed);
    // Run it from here, so that replacing it from inside its own call is safe; a nested call of
    // the same callback finds the slot empty and is skipped.
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << static_cast<unsigned>(which));
    TweenCallback running = std::move(slot);
    slot = nullptr;
    e.firing |= bit;
    const std::uint32_t generation = r.cold().generation;
    const bool ok = GuardedCall(running);
    if (e.firing & bit) {
        e.firing &= static_cast<std::uint16_t>(~bit);
        slot = std::move(running);
    }
    if (!ok) {
        KillRecord(index, false);
        return false;
    }
    return r.cold().generation == generation && !(r.flags & flag::Killed);
}

void TweenManager::SetCallback(Record& record, CallbackId which, TweenCallback callback) {
    Extras& e = ExtrasOf(record);
    e.firing &= static_cast<std::uint16_t>(~(1u << static_cast<unsigned>(which)));
    e[which] = std::move(callback);
    if (which == CallbackId::Update) {
        if (e[which]) {
            record.flags |= flag::HasOnUpdate;
        } else {
            record.flags &= ~flag::HasOnUpdate;
        }
    }
}

}  // namespace engine
