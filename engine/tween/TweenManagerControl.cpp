// Control of single tweens and of tweens by key, and the deferred release of killed ones.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using namespace detail;

// An object key matches on the record's target or on an object id in its extras, so one key finds
// both. A null object matches nothing, and the id kinds need extras, so a record without them
// fails those cases.
bool TweenKey::Matches(const TweenRecord& record, const TweenExtras* extras) const {
    switch (m_kind) {
        case Kind::All: return true;
        case Kind::Object:
            if (!m_object) return false;
            if (record.target == m_object) return true;
            return extras && extras->idKind == TweenExtras::IdKind::Object && extras->objectId == m_object;
        case Kind::String:
            return extras && extras->idKind == TweenExtras::IdKind::String && extras->stringId == m_string;
        case Kind::Int: return extras && extras->idKind == TweenExtras::IdKind::Int && extras->intId == m_int;
    }
    return false;
}

// --- single tweens

bool TweenManager::TargetGone(std::uint32_t index) {
    // Kills the tween as a side effect when its target has died, so callers only have to return on
    // true. A record with no target at all counts as present.
    Record& r = m_records[index];
    if (!r.target || IsAlive(r.target)) return false;
    KillRecord(index, false);
    return true;
}

// Jumps to the end of the last loop. A tween with infinite loops (negative count) has no end and
// is left alone. The delay is marked done and Startup run first, so a tween that was still waiting
// can be completed too.
void TweenManager::CompleteRecord(std::uint32_t index) {
    Record& r = m_records[index];
    if ((r.flags & (flag::Killed | flag::Complete)) || r.cold().loops < 0 || TargetGone(index)) return;
    r.flags |= flag::DelayDone;
    if (!(r.flags & flag::StartupDone)) Startup(r);
    Goto(index, r.cold().loops, r.duration, 1, true, true);
}

// Only marks the record and queues it; the slot stays in place until Flush releases it, so indices
// held further up the call stack keep pointing at this record.
void TweenManager::KillRecord(std::uint32_t index, bool complete) {
    Record& r = m_records[index];
    if (r.flags & (flag::Killed | flag::Free)) return;
    if (complete) {
        // Completing can kill this tween, so the generation is remembered; going on after that
        // would bump it twice and queue the slot for release twice.
        const std::uint32_t generation = r.cold().generation;
        CompleteRecord(index);
        if (r.cold().generation != generation || (r.flags & flag::Killed)) return;  // auto-killed on completion
    }
    r.flags = (r.flags | flag::Killed) & ~flag::Playing;
    // The new generation makes existing handles stale. Zero is skipped when the counter wraps:
    // 0xFFFFFFFF goes to 0 and then straight to 1.
    if (++r.cold().generation == 0) r.cold().generation = 1;
    // A nested tween's slot stays with its sequence (which still lists it) until that goes.
    if (!(r.flags & flag::Sequenced)) m_released.push_back(index);
    m_activeDirty = true;
    // Nested tweens die with their sequence. They are not queued one by one, because Release walks
    // the same items.
    if (r.flags & flag::Sequence) {
        for (const SequenceItem& item : m_sequences[r.cold().slot].items)
            if (!item.IsCallback()) KillRecord(item.child, false);
    }
    // Fired last, when the Killed flag is already set, so a callback that kills the same tween
    // again returns at once.
    Fire(index, CallbackId::Kill);
}

// A completed tween does not resume from here; it has to be rewound or restarted first. The Play
// callback is held back until the tween has started.
void TweenManager::PlayRecord(std::uint32_t index) {
    Record& r = m_records[index];
    if (r.flags & (flag::Playing | flag::Complete)) return;
    r.flags |= flag::Playing;
    if (r.flags & flag::Started) Fire(index, CallbackId::Play);
}

void TweenManager::PauseRecord(std::uint32_t index) {
    Record& r = m_records[index];
    if (!(r.flags & flag::Playing)) return;
    r.flags &= ~flag::Playing;
    Fire(index, CallbackId::Pause);
}

// Returns whether anything really moved, which Rewind uses to decide on its callback. It leaves
// the tween stopped, so a caller that wants it running sets Playing afterwards.
bool TweenManager::RewindRecord(std::uint32_t index, bool includeDelay) {
    if (TargetGone(index)) return false;
    Record& r = m_records[index];
    // Must be worked out before the resets below wipe the values it reads.
    bool moved = r.position > 0.0f || r.completedLoops > 0 || (r.flags & flag::Complete);
    if (r.flags & flag::Sequence) {
        SequenceData& sd = m_sequences[r.cold().slot];
        moved = moved || sd.lastTime > 0.0f;
        RewindItems(index);
        sd.lastTime = 0.0f;
        // Marks the playhead as newly placed at 0, so a callback sitting exactly at 0 fires again
        // on the next run.
        sd.fresh = true;
    } else if (r.flags & flag::StartupDone) {
        Render(r, 0, 0.0f);
    }
    r.position = 0.0f;
    r.completedLoops = 0;
    r.flags &= ~(flag::Complete | flag::Playing);
    if (includeDelay && r.cold().delay > 0.0f) {
        moved = moved || r.cold().delayElapsed > 0.0f;
        r.cold().delayElapsed = 0.0f;
        r.flags &= ~flag::DelayDone;
    } else {
        // Without the delay, the wait is recorded as fully elapsed, so the tween runs as soon as
        // it plays.
        r.cold().delayElapsed = r.cold().delay;
        r.flags |= flag::DelayDone;
    }
    return moved;
}

void TweenManager::RestartRecord(std::uint32_t index, bool includeDelay) {
    if (TargetGone(index)) return;
    Record& r = m_records[index];
    // Read before the rewind, which clears Playing; otherwise a restart of a running tween would
    // fire Play as well.
    const bool wasPlaying = r.flags & flag::Playing;
    RewindRecord(index, includeDelay);
    r.flags |= flag::Playing;
    if (!wasPlaying && (r.flags & flag::Started)) Fire(index, CallbackId::Play);
}

void TweenManager::GotoRecord(std::uint32_t index, float time, bool andPlay) {
    if (TargetGone(index)) return;
    Record& r = m_records[index];
    r.flags |= flag::DelayDone;
    r.cold().delayElapsed = r.cold().delay;
    if (!(r.flags & flag::StartupDone)) Startup(r);
    // Written as a negated test so that NaN becomes 0 along with negative times.
    if (!(time >= 0.0f)) time = 0.0f;
    int loops = 0;
    float position = 0.0f;
    bool complete = false;
    // Example with duration 2 and 3 loops: time 6 or more completes with loops 3 and position 2,
    // while time 5 falls to the next branch and gives 2 loops passed and position 1. Infinite
    // loops skip this case, and with a zero duration they stay at 0.
    if (r.cold().loops >= 0 && (r.duration <= 0.0f || time >= r.duration * static_cast<float>(r.cold().loops))) {
        loops = r.cold().loops;
        position = r.duration;
        complete = true;
    } else if (r.duration > 0.0f) {
        const double passed = std::floor(static_cast<double>(time) / r.duration);
        // The cap keeps the cast within the range of int for huge times on short, endless tweens.
        loops = passed < 1e9 ? static_cast<int>(passed) : 1000000000;
        position = static_cast<float>(static_cast<double>(time) - loops * static_cast<double>(r.duration));
        position = std::clamp(position, 0.0f, r.duration);
    }
    const bool wasPlaying = r.flags & flag::Playing;
    const std::uint32_t generation = r.cold().generation;
    // A jump in time: values and nested tweens follow, callbacks stay quiet.
    Goto(index, loops, position, 0, complete, false);
    // A changed generation means the tween was killed during the jump, so its flags are left as
    // the kill set them.
    if (r.cold().generation != generation) return;
    // At the end there is nothing left to play, so andPlay is ignored.
    if (complete) {
        r.flags &= ~flag::Playing;
    } else if (andPlay) {
        r.flags |= flag::Playing;
    } else {
        r.flags &= ~flag::Playing;
    }
    (void)wasPlaying;
}

// --- many tweens

std::vector<std::uint32_t> TweenManager::Matching(const TweenKey& key) const {
    // Returns a snapshot of indices, so callbacks may start or kill tweens while a caller walks
    // it. Nested tweens are left out; they are controlled through their sequence. Pending tweens
    // count, so one created a moment ago can already be found.
    std::vector<std::uint32_t> found;
    auto scan = [&](const std::vector<std::uint32_t>& list) {
        for (std::uint32_t index : list) {
            const Record& r = m_records[index];
            if (r.flags & (flag::Killed | flag::Free | flag::Sequenced)) continue;
            if (key.Matches(r, ExtrasIf(r))) found.push_back(index);
        }
    };
    scan(m_active);
    scan(m_pending);
    return found;
}

namespace {
// Counts the live tweens it visited, not those that changed: pausing an already paused tween still
// adds one.
template <class F> int ForEachLive(const std::vector<std::uint32_t>& found, RecordTable& records, F&& f) {
    int count = 0;
    for (std::uint32_t index : found) {
        if (records[index].flags & (flag::Killed | flag::Free)) continue;  // killed by an earlier one
        f(index);
        ++count;
    }
    return count;
}
}  // namespace

int TweenManager::Kill(const TweenKey& key, bool complete) {
    Busy busy(*this);
    return ForEachLive(Matching(key), m_records, [&](std::uint32_t i) { KillRecord(i, complete); });
}

int TweenManager::Complete(const TweenKey& key) {
    Busy busy(*this);
    return ForEachLive(Matching(key), m_records, [&](std::uint32_t i) { CompleteRecord(i); });
}

int TweenManager::Pause(const TweenKey& key) {
    Busy busy(*this);
    return ForEachLive(Matching(key), m_records, [&](std::uint32_t i) { PauseRecord(i); });
}

int TweenManager::Play(const TweenKey& key) {
    Busy busy(*this);
    return ForEachLive(Matching(key), m_records, [&](std::uint32_t i) { PlayRecord(i); });
}

// A completed tween is not playing, so it goes to PlayRecord, which leaves it unchanged.
int TweenManager::TogglePause(const TweenKey& key) {
    Busy busy(*this);
    return ForEachLive(Matching(key), m_records, [&](std::uint32_t i) {
        if (m_records[i].flags & flag::Playing) {
            PauseRecord(i);
        } else {
            PlayRecord(i);
        }
    });
}

int TweenManager::Restart(const TweenKey& key, bool includeDelay) {
    Busy busy(*this);
    return ForEachLive(Matching(key), m_records, [&](std::uint32_t i) { RestartRecord(i, includeDelay); });
}

int TweenManager::Rewind(const TweenKey& key, bool includeDelay) {
    Busy busy(*this);
    return ForEachLive(Matching(key), m_records, [&](std::uint32_t i) {
        if (RewindRecord(i, includeDelay)) Fire(i, CallbackId::Rewind);
    });
}

// Paused and still delayed tweens count unless onlyPlaying is set, which asks for the Playing
// flag.
bool TweenManager::IsTweening(const TweenKey& key, bool onlyPlaying) const {
    for (std::uint32_t index : Matching(key))
        if (!onlyPlaying || (m_records[index].flags & flag::Playing)) return true;
    return false;
}

// Each handle carries the current generation, so it goes stale as soon as KillRecord bumps that
// number.
std::vector<Tween> TweenManager::TweensOf(const TweenKey& key) const {
    std::vector<Tween> result;
    for (std::uint32_t index : Matching(key))
        result.push_back(Tween(const_cast<TweenManager*>(this), index, m_records[index].cold().generation));
    return result;
}

// A sequence counts as one, whatever it contains; paused and pending tweens are included.
int TweenManager::ActiveCount() const { return static_cast<int>(Matching(TweenKey::All()).size()); }

int TweenManager::PlayingCount() const {
    int count = 0;
    for (std::uint32_t index : Matching(TweenKey::All())) count += (m_records[index].flags & flag::Playing) != 0;
    return count;
}

// --- deferred release

void TweenManager::Flush() {
    // Releasing can run destructors of captured state that call back in; keep going until calm.
    ++m_busy;
    // The order matters: dead indices leave the active and pending lists before their slots are
    // recycled, otherwise a reused slot could still be listed under its former owner.
    while (m_activeDirty || !m_pending.empty() || !m_released.empty()) {
        if (m_activeDirty) {
            // Cleared before the sweep, so a kill made later in this pass sets it again and causes
            // another pass.
            m_activeDirty = false;
            std::erase_if(m_active, [this](std::uint32_t i) {
                return (m_records[i].flags & (flag::Killed | flag::Sequenced)) != 0;
            });
        }
        if (!m_pending.empty()) {
            std::vector<std::uint32_t> pending;
            pending.swap(m_pending);
            for (std::uint32_t i : pending)
                if (!(m_records[i].flags & (flag::Killed | flag::Sequenced))) m_active.push_back(i);
        }
        if (!m_released.empty()) {
            std::vector<std::uint32_t> released;
            // Swapped out because Release can lead to further kills, which append to m_released
            // and would invalidate the iteration.
            released.swap(m_released);
            for (std::uint32_t i : released) Release(i);
        }
    }
    --m_busy;
}

void TweenManager::Release(std::uint32_t index) {
    Record& r = m_records[index];
    if (r.cold().pool) r.cold().pool->Release(r.cold().slot);
    if (r.flags & flag::Sequence) {
        // Nested records are released here even if they were killed long before, as their sequence
        // kept their slots.
        for (const SequenceItem& item : m_sequences[r.cold().slot].items)
            if (!item.IsCallback()) Release(item.child);
        m_sequences.Release(r.cold().slot);
    }
    // The extras index is stored plus one, so 0 means none and 1 refers to slot 0.
    if (r.cold().extras) m_extras.Release(r.cold().extras - 1);
    // Carried across the reset; starting over would let an old handle match the slot's next tween.
    const std::uint32_t generation = r.cold().generation;
    r = Record{};
    r.cold() = detail::TweenCold{};
    r.cold().generation = generation;
    m_records.Recycle(index);
}

}  // namespace engine
