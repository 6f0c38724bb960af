#pragma once
// Owns every tween and sequence and advances them once per frame.
//
// - Update(deltaScaled, deltaUnscaled) advances each playing tween by one of the two (SetUpdate
//   picks), times the manager's and the tween's time scale, in creation order. The frame loop
//   calls it for Main() in the "tweens and timeline directors" phase; tests call it by hand.
// - A tween created inside an update (from a callback) first moves on the next update; one
//   created before an update moves in it.
// - Tweens live in fixed-size records in chunked tables and their values in one pool per value
//   kind: once the tables have grown, creating a tween allocates only what large captures of its
//   getter, setter or callbacks need; updating never allocates.
// - Killing is immediate for callers (handles read inactive, OnKill fires); slots are reused
//   only after the outermost call into the manager returns.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenKey.h"
#include "engine/tween/detail/FloatLane.h"
#include "engine/tween/detail/RotationTweens.h"
#include "engine/tween/detail/SequenceData.h"
#include "engine/tween/detail/ShapeTweens.h"
#include "engine/tween/detail/TweenExtras.h"
#include "engine/tween/detail/ValueTween.h"

namespace engine {

class TweenManager {
public:
    TweenManager();
    // Drops every tween without calling anything.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current world's manager (TweenService), which the frame loop updates and the
    // shortcut functions create in. Throws std::logic_error when there is no world.
    static TweenManager& Main();

    void Update(float deltaScaled, float deltaUnscaled);

    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale);

    // --- creating

    // A tween of the value behind getter / setter (float, double, int, Vector2/3/4, Color,
    // Quaternion) to end over duration seconds.
    template <class Getter, class Setter>
    Tween To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end, float duration);
    // Only the components in axis (combined flags) of a vector value.
    template <class Getter, class Setter>
    Tween ToAxis(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end, float duration,
                 AxisConstraint axis);
    // Only the alpha of a colour.
    template <class Getter, class Setter> Tween ToAlpha(Getter getter, Setter setter, float endAlpha, float duration);
    // A rotation by Euler angles (degrees) over a quaternion getter / setter.
    template <class Getter, class Setter>
    Tween ToEuler(Getter getter, Setter setter, Vector3 endAngles, float duration, RotateMode mode = RotateMode::Fast);
    // Shaped tweens over a Vector3 getter / setter (see PunchShake.h for punch and shake; shake
    // directions come from the engine's shared Random).
    Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
                int vibrato = 10, float elasticity = 1.0f);
    Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
                int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    Tween Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float height,
               int count, float duration);
    // From the current value through points; rotationSetter (optional) receives the orientation
    // the options ask for.
    Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> points,
               float duration, const PathOptions& options = {},
               std::function<void(Quaternion)> rotationSetter = nullptr);
    // Through the colours of a gradient.
    Tween GradientColor(std::function<void(Color)> setter, const Gradient& gradient, float duration);
    // A value of its own from from to to, handed to onUpdate.
    Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
    // A callback after delay seconds (unscaled unless ignoreTimeScale is false).
    Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
    Sequence NewSequence();
    // A tween of any value kind (see detail/ValuePool.h): the way shortcuts add their own kinds.
    template <class Kind> Tween Make(Kind kind, float duration);

    // --- control of many (each returns how many tweens it acted on; sequences count as one)

    int Kill(const TweenKey& key, bool complete = false);
    int KillAll(bool complete = false) { return Kill(TweenKey::All(), complete); }
    int Complete(const TweenKey& key);
    int Pause(const TweenKey& key);
    int Play(const TweenKey& key);
    int TogglePause(const TweenKey& key);
    int Restart(const TweenKey& key, bool includeDelay = true);
    int Rewind(const TweenKey& key, bool includeDelay = true);
    // A live tween matches (with onlyPlaying, a playing one).
    bool IsTweening(const TweenKey& key, bool onlyPlaying = false) const;
    std::vector<Tween> TweensOf(const TweenKey& key) const;
    int ActiveCount() const;
    int PlayingCount() const;

    // Grows the tables for that many tweens up front.
    void Reserve(std::uint32_t tweens);

private:
    friend class TweenHandle;
    friend class Sequence;
    using Record = detail::TweenRecord;
    using Extras = detail::TweenExtras;
    using CallbackId = detail::CallbackId;

    // Every public entry point holds one; the outermost one flushes deferred work on leaving.
    // Entering writes back what the float lanes hold and drops them (the update keeps them).
    struct Busy {
        enum Update { kUpdate };
        explicit Busy(TweenManager& m) : manager(m) {
            ++manager.m_busy;
            manager.SettleLanes();
        }
        Busy(TweenManager& m, Update) : manager(m) { ++manager.m_busy; }
        ~Busy() {
            if (--manager.m_busy == 0) manager.Flush();
        }
        TweenManager& manager;
    };

    template <class Kind> detail::PluginPool<Kind>& Pool();
    Tween CreateRecord(detail::ValuePool* pool, std::uint32_t slot, float duration, std::uint32_t flags = 0);
    Record* Find(std::uint32_t index, std::uint32_t generation);
    const Record* Find(std::uint32_t index, std::uint32_t generation) const;
    Extras& ExtrasOf(Record& record);
    const Extras* ExtrasIf(const Record& record) const;

    // Stepping (TweenManager.cpp; the runs below)
    inline void StepOne(std::uint32_t index, Record& record, float scaled, float unscaled);
    void Step(std::uint32_t index, Record& record, float dt);
    bool Start(std::uint32_t index, bool callbacks);
    void Startup(Record& record);
    void Advance(std::uint32_t index, Record& record, float dt);
    bool Goto(std::uint32_t index, int loops, float position, int steps, bool complete, bool callbacks);
    void Render(Record& record, int loop, float position);
    float EaseAt(const Record& record, float time) const;
    inline float EaseInline(const Record& record, float time) const;
    inline float FastEase(const Record& record, float time) const;
    // Picks the record's per-update run after startup and option changes.
    static void RefreshApply(Record& record);
    // The runs (a RunFunction per way of writing the value): one loop for the eases most tweens
    // use over loops that restart, one for everything else.
    template <class Write> static void RunInLoop(TweenManager& manager, detail::RunState& state);
    template <class Write, Ease E> void RunRestart(detail::RunState& state);
    template <class Write> void RunAny(detail::RunState& state);
    static inline void PrefetchAhead(const Record& record);
    // Float lanes (detail/FloatLane.h).
    template <class S, Ease E> static void RunLane(TweenManager& manager, detail::RunState& state);
    template <class Write, Ease E>
    void FormLane(detail::LaneSegment& forming, std::uint32_t index, const Record& record, bool unscaled);
    void CloseLane(detail::LaneSegment& forming);
    void SplitLane(std::uint32_t at);
    void WriteBack(const detail::LaneSegment& lane, std::uint32_t from, std::uint32_t to);
    // Before anything but an update reads or changes a record: the positions the lanes hold go
    // back to the records, and the lanes are dropped.
    void SettleLanes() {
        m_quiet = false;
        if (m_laneBuild || !m_lanes.empty() || !m_nextLanes.empty()) DropLanes();
    }
    void DropLanes();
    static constexpr std::uint32_t kFastMask = detail::flag::Playing | detail::flag::Killed | detail::flag::Sequenced |
                                               detail::flag::Complete | detail::flag::DelayDone |
                                               detail::flag::Started | detail::flag::Sequence |
                                               detail::flag::HasOnUpdate | detail::flag::HasTimeScale;
    static constexpr std::uint32_t kFastWant = detail::flag::Playing | detail::flag::DelayDone | detail::flag::Started;
    bool Fire(std::uint32_t index, CallbackId which);
    void SetCallback(Record& record, CallbackId which, TweenCallback callback);

    // Control (TweenManagerControl.cpp)
    // Kills the tween when its target is gone, so that nothing below touches it; true then.
    bool TargetGone(std::uint32_t index);
    void CompleteRecord(std::uint32_t index);
    void KillRecord(std::uint32_t index, bool complete);
    void PlayRecord(std::uint32_t index);
    void PauseRecord(std::uint32_t index);
    void RestartRecord(std::uint32_t index, bool includeDelay);
    bool RewindRecord(std::uint32_t index, bool includeDelay);
    void GotoRecord(std::uint32_t index, float time, bool andPlay);
    std::vector<std::uint32_t> Matching(const TweenKey& key) const;
    void Flush();
    void Release(std::uint32_t index);

    // Sequences (TweenManagerSequence.cpp)
    bool AddToSequence(std::uint32_t sequence, float at, const TweenHandle* tween, TweenCallback callback, bool prepend,
                       bool join);
    void DriveSequence(std::uint32_t index, int loops, float position, bool complete, bool callbacks);
    void DriveItems(std::uint32_t index, float from, float to, bool fresh, bool callbacks);
    void GotoChild(std::uint32_t child, float localTime, bool callbacks);
    void RewindItems(std::uint32_t index);
    float SequenceTime(const Record& record, int loop, float position) const;

    detail::RecordTable m_records;
    detail::SlotArray<Extras, 8> m_extras;
    detail::SlotArray<detail::SequenceData, 8> m_sequences;
    std::vector<std::unique_ptr<detail::ValuePool>> m_pools;  // by value kind id
    std::vector<std::uint32_t> m_active;                      // standalone tweens and outer sequences, creation order
    std::vector<std::uint32_t> m_pending;                     // created while busy
    std::vector<std::uint32_t> m_released;                    // killed, freed once nothing runs
    int m_busy = 0;
    bool m_updating = false;
    bool m_activeDirty = false;
    float m_timeScale = 1.0f;
    std::vector<detail::LaneSegment> m_lanes;      // live, in active-list order
    std::vector<detail::LaneSegment> m_nextLanes;  // what an update hands on to the next one
    std::size_t m_laneCursor = 0;                  // the next of m_lanes the update comes to
    std::uint32_t m_laneEpoch = 0;                 // moves on whenever lanes are dropped
    bool m_quiet = false;                          // nothing asked since the last update began
    bool m_laneBuild = false;                      // this update forms lanes
};

// --- the update's runs

// The update's form of the ease: the eases most tweens use inline, with the progress taken from
// the reciprocal kept in the record so that the chain has no division; everything else as
// EaseAt.
[[gnu::always_inline]] inline float TweenManager::FastEase(const Record& r, float time) const {
    if (r.ease == Ease::Custom || (r.flags & detail::flag::EaseParams)) return EaseAt(r, time);
    if (!(time < r.duration)) return 1.0f;
    if (time <= 0.0f) return 0.0f;
    const float t = time * r.inverseDuration;
    switch (r.ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InQuad: return t * t;
        default: return Easing::Evaluate(r.ease, time, r.duration);
    }
}

// Tweens made one after another sit one after another in the table, and a run goes through
// them in that order: asking for the lines a few records on keeps the loads ahead of the loop
// (a hint only, which never faults, wherever it points).
[[gnu::always_inline]] inline void TweenManager::PrefetchAhead(const Record& r) {
    constexpr std::uintptr_t ahead = 48 * sizeof(Record);
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(&r) + ahead), 1);
}

template <class Write> void TweenManager::RunInLoop(TweenManager& m, detail::RunState& s) {
    const Record& first = m.m_records[s.active[s.at]];
    if (first.loopType == LoopType::Restart && !(first.flags & detail::flag::EaseParams)) {
        switch (first.ease) {
            case Ease::Linear: return m.RunRestart<Write, Ease::Linear>(s);
            case Ease::OutQuad: return m.RunRestart<Write, Ease::OutQuad>(s);
            case Ease::InQuad: return m.RunRestart<Write, Ease::InQuad>(s);
            default: break;
        }
    }
    m.RunAny<Write>(s);
}

// Each tween's checks and arithmetic are those of RunAny with the ease, the loop type and the
// time (scaled or not) fixed for the run.
template <class Write, Ease E> void TweenManager::RunRestart(detail::RunState& s) {
    constexpr detail::RunFunction self = &RunInLoop<Write>;
    constexpr std::uint32_t mask = kFastMask | detail::flag::EaseParams | detail::flag::Unscaled;
    const std::uint32_t* const active = s.active;
    const std::size_t count = s.count;
    const std::uint32_t unscaled = m_records[active[s.at]].flags & detail::flag::Unscaled;
    const std::uint32_t want = kFastWant | unscaled;
    const float dt = unscaled ? s.unscaled : s.scaled;
    constexpr std::uint64_t stateMask = mask | Record::kEaseAndLoop;
    const std::uint64_t state = Record::StateOf(want, E, LoopType::Restart);
    // The index stays out of the state inside the loop (no store and reload per tween); the
    // handler hands it on for the update's own, which ends the tween whose setter threw.
    const std::uint32_t laneStart = s.laneStart;
    [[maybe_unused]] detail::LaneSegment forming;
    std::size_t at = s.at;
    try {
        for (; at < count; ++at) {
            const std::uint32_t index = active[at];
            if (index == laneStart) break;
            Record& r = m_records[index];
            PrefetchAhead(r);
            if (r.run != self || (r.StateWord() & stateMask) != state) break;
            const float position = r.position + dt;
            if (!(position < r.duration) || (r.target && !IsAlive(r.target))) break;
            r.position = position;
            Write::Apply(r, detail::LaneEase<E>(position, r.inverseDuration), 0);
            if constexpr (detail::kHasLane<Write>) {
                if (m_laneBuild) FormLane<Write, E>(forming, index, r, unscaled != 0);
            }
        }
    } catch (...) {
        s.at = at;
        throw;
    }
    if constexpr (detail::kHasLane<Write>) CloseLane(forming);
    s.at = at;
}

template <class Write> void TweenManager::RunAny(detail::RunState& s) {
    constexpr detail::RunFunction self = &RunInLoop<Write>;
    constexpr std::uint32_t mask = kFastMask | detail::flag::Unscaled;
    const std::uint32_t* const active = s.active;
    const std::size_t count = s.count;
    const std::uint32_t unscaled = m_records[active[s.at]].flags & detail::flag::Unscaled;
    const std::uint32_t want = kFastWant | unscaled;
    const float dt = unscaled ? s.unscaled : s.scaled;
    const std::uint32_t laneStart = s.laneStart;
    std::size_t at = s.at;
    try {
        for (; at < count; ++at) {
            if (active[at] == laneStart) break;
            Record& r = m_records[active[at]];
            PrefetchAhead(r);
            if (r.run != self || (r.flags & mask) != want) break;
            const float position = r.position + dt;
            if (!(position < r.duration) || (r.target && !IsAlive(r.target))) break;
            r.position = position;
            float time = position;
            int increment = 0;
            if (r.loopType == LoopType::Yoyo) {
                if (r.completedLoops & 1) time = r.duration - position;
            } else if (r.loopType == LoopType::Incremental) {
                increment = r.completedLoops;
            }
            Write::Apply(r, FastEase(r, time), increment);
        }
    } catch (...) {
        s.at = at;
        throw;
    }
    s.at = at;
}

// A lane's tweens in order: positions and values a block ahead, then each one's commit and
// setter. A tween at the end of its loop leaves the lane for the general step; a setter that
// asks the manager anything ends the lanes (they are written back), and the records take over.
template <class S, Ease E> void TweenManager::RunLane(TweenManager& m, detail::RunState& s) {
    using detail::LaneColumns;
    const detail::LaneSegment lane = m.m_lanes[m.m_laneCursor];
    LaneColumns& c = m.m_records.Lane(lane.first);
    const std::uint32_t slot = lane.first % detail::RecordLayout::kChunkSize;
    const float dt = lane.unscaled ? s.unscaled : s.scaled;
    const std::uint32_t epoch = m.m_laneEpoch;
    const std::size_t base = s.at;
    alignas(16) float next[detail::kLaneBlock];
    alignas(16) float value[detail::kLaneBlock];
    std::uint32_t done = 0;
    try {
        while (done < lane.count) {
            const std::uint32_t n = lane.count - done < detail::kLaneBlock ? lane.count - done : detail::kLaneBlock;
            detail::LaneStep<E>(c, slot + done, n, dt, next, value);
            for (std::uint32_t j = 0; j < n; ++j, ++done) {
                const std::uint32_t k = slot + done;
                if (!(next[j] < c.duration[k])) {
                    s.at = base + done;
                    m.SplitLane(done);
                    return;
                }
                c.position[k] = next[j];
                (*std::launder(reinterpret_cast<S*>(c.setter + k * LaneColumns::kSetterBytes)))(value[j]);
                if (m.m_laneEpoch != epoch) {
                    s.at = base + done + 1;
                    return;
                }
            }
        }
    } catch (...) {
        s.at = base + done;
        throw;
    }
    m.m_nextLanes.push_back(lane);
    ++m.m_laneCursor;
    s.at = base + done;
}

template <class Write, Ease E>
void TweenManager::FormLane(detail::LaneSegment& forming, std::uint32_t index, const Record& r, bool unscaled) {
    using S = typename detail::LaneSetter<Write>::type;
    static_assert(sizeof(S) <= detail::LaneColumns::kSetterBytes && alignof(S) <= 16, "the setter fits its column");
    constexpr std::uint32_t chunk = detail::RecordLayout::kChunkSize;
    if (r.target) {
        CloseLane(forming);  // a target is checked before every step: such tweens stay with the records
        return;
    }
    if (forming.count == 0 || index != forming.first + forming.count || index % chunk == 0) {
        CloseLane(forming);
        forming = detail::LaneSegment{index, 0, &RunLane<S, E>, unscaled};
    }
    detail::LaneColumns& c = m_records.Lane(index);
    const std::uint32_t k = index % chunk;
    c.position[k] = r.position;
    c.duration[k] = r.duration;
    c.inverseDuration[k] = r.inverseDuration;
    std::memcpy(&c.start[k], r.payload, sizeof(float));
    std::memcpy(&c.change[k], r.payload + sizeof(float), sizeof(float));
    ::new (static_cast<void*>(c.setter + k * detail::LaneColumns::kSetterBytes)) S(Write::Setter(r));
    ++forming.count;
}

// --- templates

template <class Kind> detail::PluginPool<Kind>& TweenManager::Pool() {
    const std::uint32_t id = detail::PluginId<Kind>();
    if (id >= m_pools.size()) m_pools.resize(id + 1);
    if (!m_pools[id]) m_pools[id] = std::make_unique<detail::PluginPool<Kind>>();
    return static_cast<detail::PluginPool<Kind>&>(*m_pools[id]);
}

template <class Kind> Tween TweenManager::Make(Kind kind, float duration) {
    detail::PluginPool<Kind>& pool = Pool<Kind>();
    const std::uint32_t slot = pool.Add(std::move(kind));
    return CreateRecord(&pool, slot, duration);
}

template <class Getter, class Setter>
Tween TweenManager::To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end, float duration) {
    using V = std::decay_t<std::invoke_result_t<Getter&>>;
    if constexpr (std::is_same_v<V, Quaternion>) {
        detail::QuaternionTween kind;
        kind.getter = std::move(getter);
        kind.setter = std::move(setter);
        kind.given = end;
        return Make(std::move(kind), duration);
    } else {
        static_assert(detail::kIsTweenValue<V>,
                      "tweens drive float, double, int, Vector2, Vector3, Vector4, Color or Quaternion values");
        detail::ValueTween<V> kind;
        kind.getter = std::move(getter);
        kind.end = end;
        if constexpr (detail::kDirectScalar<V, Setter>) {
            const Setter direct = setter;
            kind.setter = std::move(setter);
            Tween t = Make(std::move(kind), duration);
            Record& r = m_records[t.m_index];
            detail::DirectScalar<V, Setter>::Install(r, direct);
            r.cold().direct = &RunInLoop<detail::DirectScalar<V, Setter>>;
            return t;
        } else {
            kind.setter = std::move(setter);
            return Make(std::move(kind), duration);
        }
    }
}

template <class Getter, class Setter>
Tween TweenManager::ToAxis(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end,
                           float duration, AxisConstraint axis) {
    using V = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(detail::kIsTweenValue<V> && detail::ValueTraits<V>::kCount > 1, "ToAxis drives vector values");
    detail::ValueTween<V> kind;
    kind.getter = std::move(getter);
    kind.setter = std::move(setter);
    kind.end = end;
    const unsigned mask = static_cast<unsigned>(axis) & detail::ValueMath<V>::kAll;
    kind.mask = mask ? mask : detail::ValueMath<V>::kAll;
    return Make(std::move(kind), duration);
}

template <class Getter, class Setter>
Tween TweenManager::ToAlpha(Getter getter, Setter setter, float endAlpha, float duration) {
    detail::ValueTween<Color> kind;
    kind.getter = std::move(getter);
    kind.setter = std::move(setter);
    kind.end = Color(0.0f, 0.0f, 0.0f, endAlpha);
    kind.mask = 8u;
    return Make(std::move(kind), duration);
}

template <class Getter, class Setter>
Tween TweenManager::ToEuler(Getter getter, Setter setter, Vector3 endAngles, float duration, RotateMode mode) {
    detail::EulerTween kind;
    kind.getter = std::move(getter);
    kind.setter = std::move(setter);
    kind.end = endAngles;
    kind.mode = mode;
    return Make(std::move(kind), duration);
}

}  // namespace engine
