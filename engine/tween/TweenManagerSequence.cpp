// Sequences: building the timeline and driving nested tweens and callbacks along it.
//
// Going forward, nested tweens are driven in timeline order and callbacks fire when the
// playhead passes them; going back (yoyo loops, rewinds), in reverse order, so the tween that
// comes last in the direction of play always writes last.
#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using namespace detail;

// All refusals come before the first change, so a false return leaves both the sequence and the
// tween as they were. Items stay sorted by start time, which the binary search here and the
// playback order in DriveItems depend on.
bool TweenManager::AddToSequence(std::uint32_t sequence, float at, const TweenHandle* tween, TweenCallback callback,
                                 bool prepend, bool join) {
    Record& s = m_records[sequence];
    SequenceData& sd = m_sequences[s.cold().slot];
    if (s.flags & flag::Started) {
        Log::Error("[Tween] a sequence that has started takes no more tweens or callbacks");
        return false;
    }
    if (s.flags & flag::Sequenced) {
        Log::Error("[Tween] a sequence nested in another one takes no more tweens or callbacks");
        return false;
    }
    if (!(at >= 0.0f)) at = 0.0f;
    SequenceItem item;
    if (tween) {
        Record* c = tween->m_manager == this ? Find(tween->m_index, tween->m_generation) : nullptr;
        if (!c) {
            Log::Error("[Tween] cannot add an inactive tween to a sequence");
            return false;
        }
        if (c == &s) {
            Log::Error("[Tween] a sequence cannot contain itself");
            return false;
        }
        if (c->flags & flag::Sequenced) {
            Log::Error("[Tween] that tween is already in a sequence");
            return false;
        }
        if (c->flags & flag::Started) {
            Log::Error("[Tween] a tween that has started cannot go into a sequence");
            return false;
        }
        if (c->cold().loops < 0) {
            Log::Warning("[Tween] infinite loops inside a sequence play once");
            // The span below is duration times loops, so a negative count has to be replaced
            // before it is computed.
            c->cold().loops = 1;
        }
        if (c->flags & flag::SpeedBased) {
            Log::Warning("[Tween] speed-based tweens inside a sequence use their speed as duration");
            c->flags &= ~flag::SpeedBased;
        }
        // Joining ignores the given time and uses the start of the last insertion, before that
        // tween's own delay.
        if (join) at = sd.lastInsert;
        if (!prepend) sd.lastInsert = at;
        // The child's delay becomes part of its place on the timeline. Inserted at 2 with delay
        // 0.5, duration 1 and 3 loops, it starts at 2.5 and ends at 5.5. The delay is then zeroed
        // so that it is not waited for twice.
        item.start = at + c->cold().delay;
        item.span = c->duration * static_cast<float>(c->cold().loops);
        item.child = tween->m_index;
        c->cold().delay = 0.0f;
        c->cold().delayElapsed = 0.0f;
        // From here the sequence moves the child, so it is no longer playing by itself, and the
        // dirty flag makes Flush drop it from the active list.
        c->flags = (c->flags | flag::Sequenced | flag::DelayDone) & ~flag::Playing;
        m_activeDirty = true;
    } else {
        item.start = at;
        item.callback = std::move(callback);
    }
    if (prepend) {
        // Everything already present moves by the new item's full extent, delay included. With
        // start 0.5 and span 1 the shift is 1.5, and a sequence of length 2 grows to 3.5. The last
        // insertion point moves along, so a later join still meets the same tween.
        const float shift = item.start + item.span;
        for (SequenceItem& other : sd.items) other.start += shift;
        sd.lastInsert += shift;
        s.duration += shift;
    }
    s.duration = std::max(s.duration, item.start + item.span);
    // Among equal start times an added item goes after the others, keeping insertion order, while
    // a prepended one goes before them. This matters for a prepended callback at 0, which shifts
    // nothing and ties with an item at 0.
    auto where = std::upper_bound(sd.items.begin(), sd.items.end(), item.start,
                                  [](float t, const SequenceItem& other) { return t < other.start; });
    if (prepend) {
        where = std::lower_bound(sd.items.begin(), sd.items.end(), item.start,
                                 [](const SequenceItem& other, float t) { return other.start < t; });
    }
    sd.items.insert(where, std::move(item));
    return true;
}

// Odd yoyo loops are mirrored: with duration 4, position 1 in loop 1 is time 3. The ease comes
// after the mirroring, so the way back retraces the same curve, and the clamp keeps an
// overshooting ease inside the timeline.
float TweenManager::SequenceTime(const Record& r, int loop, float position) const {
    const bool backward = r.loopType == LoopType::Yoyo && (loop & 1);
    const float t = backward ? r.duration - position : position;
    if (r.ease == Ease::Linear || r.duration <= 0.0f) return t;
    return std::clamp(EaseAt(r, t) * r.duration, 0.0f, r.duration);
}

// Compares the new place with the old completedLoops and Complete flag in the record, so it has to
// run before those are updated.
void TweenManager::DriveSequence(std::uint32_t index, int loops, float position, bool complete, bool callbacks) {
    Record& r = m_records[index];
    SequenceData& sd = m_sequences[r.cold().slot];
    const std::uint32_t generation = r.cold().generation;
    // A finished sequence stands at the end of its last loop, not at the start of the next: 3
    // completed loops means loop index 2.
    const int last = complete ? loops - 1 : loops;
    int current = (r.flags & flag::Complete) ? r.completedLoops - 1 : r.completedLoops;
    if (last < current) {
        // Back to an earlier loop (a jump): from the very start, without callbacks on the way.
        RewindItems(index);
        sd.lastTime = 0.0f;
        sd.fresh = true;
        current = 0;
    }
    // Walks each loop in between, so no callback is skipped on a long step. With duration 4, going
    // from time 3 in loop 0 to position 1 in loop 2 drives 3 to 4, 0 to 4 and 0 to 1, with a
    // rewind before each new loop; with yoyo it drives 3 to 4, 4 to 0 and 0 to 1.
    for (int loop = current;; ++loop) {
        if (loop > current) {
            if (r.loopType == LoopType::Yoyo) {
                sd.fresh = false;  // turning round: what sits at the turning point already fired
            } else {
                RewindItems(index);
                if (r.cold().generation != generation) return;
                sd.lastTime = 0.0f;
                sd.fresh = true;
            }
        }
        const bool backward = r.loopType == LoopType::Yoyo && (loop & 1);
        const float target = loop == last ? SequenceTime(r, loop, position) : (backward ? 0.0f : r.duration);
        DriveItems(index, sd.lastTime, target, sd.fresh, callbacks);
        if (r.cold().generation != generation) return;
        // Stores the eased timeline time, not the position, since the next step must continue from
        // where the items really are.
        sd.lastTime = target;
        sd.fresh = false;
        if (loop >= last) break;
    }
}

void TweenManager::DriveItems(std::uint32_t index, float from, float to, bool fresh, bool callbacks) {
    Record& r = m_records[index];
    const std::uint32_t generation = r.cold().generation;
    std::vector<SequenceItem>& items = m_sequences[r.cold().slot].items;  // fixed once the sequence runs
    // Returns false once the sequence is dead, whether the callback killed it or a failed call
    // did, and the caller must then stop touching the items.
    auto fire = [&](const SequenceItem& item) {
        if (!GuardedCall(item.callback)) KillRecord(index, false);
        return r.cold().generation == generation;
    };
    if (to >= from) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const SequenceItem& item = items[i];
            if (item.IsCallback()) {
                // The window excludes its start and includes its end, so a callback on the border
                // of two steps fires once: going 1 to 2 and then 2 to 3, one at 2 fires in the
                // first step. A fresh playhead includes the start too, or a callback at 0 would be
                // missed.
                const bool passed = item.start <= to && (item.start > from || (fresh && item.start >= from));
                if (callbacks && passed && !fire(item)) return;
                continue;
            }
            // A child not reached yet stays unstarted, so it captures its start values only when
            // its turn comes.
            if (to < item.start && !(m_records[item.child].flags & flag::Started)) continue;
            GotoChild(item.child, to - item.start, callbacks);
            if (r.cold().generation != generation) return;
        }
    } else {
        for (std::size_t i = items.size(); i-- > 0;) {
            const SequenceItem& item = items[i];
            if (item.IsCallback()) {
                // The mirror of the forward window: the target time is included and the time just
                // left is not.
                if (callbacks && item.start >= to && item.start < from && !fire(item)) return;
                continue;
            }
            if (!(m_records[item.child].flags & flag::Started)) continue;
            GotoChild(item.child, to - item.start, callbacks);
            if (r.cold().generation != generation) return;
        }
    }
}

// Takes an absolute time on the child's own timeline, not a step, so repeated calls with the same
// time change nothing. A dead target kills just this child and the sequence goes on.
void TweenManager::GotoChild(std::uint32_t child, float localTime, bool callbacks) {
    Record& c = m_records[child];
    if (c.flags & flag::Killed) return;
    if (c.target && !IsAlive(c.target)) {
        KillRecord(child, false);
        return;
    }
    if (!(c.flags & flag::Started)) {
        // Reached for the first time: this is when it captures its start values.
        if (!Start(child, callbacks)) return;
    }
    const float span = c.duration * static_cast<float>(c.cold().loops);
    int loops = 0;
    float position = 0.0f;
    bool complete = false;
    // This also takes zero-length children at time 0 or later, so the division below does not meet
    // a zero duration.
    if (localTime >= span) {
        loops = c.cold().loops;
        position = c.duration;
        complete = true;
    } else if (localTime > 0.0f && localTime < c.duration) {
        // Inside the first loop (where a nested tween of one loop always is): the division
        // below would give no loops passed and the time itself.
        position = localTime;
    } else if (localTime > 0.0f) {
        const double passed = std::floor(static_cast<double>(localTime) / c.duration);
        // With duration 1 and 3 loops, time 2.5 gives 2 loops and position 0.5. The cap keeps
        // rounding from reporting all loops passed while the tween is not complete.
        loops = std::min(static_cast<int>(passed), c.cold().loops - 1);
        position = static_cast<float>(static_cast<double>(localTime) - loops * static_cast<double>(c.duration));
        position = std::clamp(position, 0.0f, c.duration);
    }
    const bool wasComplete = (c.flags & flag::Complete) != 0;
    // Children already finished or already rewound are visited on each drive; leaving here keeps
    // them from overwriting values that another tween now controls.
    if (loops == c.completedLoops && position == c.position && complete == wasComplete) return;
    // Going back gives 0 rather than a negative number of steps.
    const int steps = std::max(0, loops - c.completedLoops);
    Goto(child, loops, position, steps, complete, callbacks);
}

// Runs from last to first, so where several children share a value, the earliest one writes last
// and its start value remains.
void TweenManager::RewindItems(std::uint32_t index) {
    Record& r = m_records[index];
    const std::uint32_t generation = r.cold().generation;
    std::vector<SequenceItem>& items = m_sequences[r.cold().slot].items;
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i].IsCallback() || !(m_records[items[i].child].flags & flag::Started)) continue;
        // A negative time rather than 0, because a zero-length child would count as complete at 0.
        GotoChild(items[i].child, -1.0f, false);
        if (r.cold().generation != generation) return;
    }
}

}  // namespace engine
