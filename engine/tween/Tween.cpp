/*
 * Carries out handle calls on the tween records that a TweenManager owns. A handle keeps only the
 * manager, a slot index and a generation, so each call looks its record up again and a stale
 * handle finds nothing. Queries read the record or fall back to a default. Options write its
 * fields, flags and extras, with checks for tweens that have started or sit in a sequence. Control
 * calls pass the index to the manager, which does the work. Sequence builders choose a start time
 * for AddToSequence, while intervals adjust the timeline here.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using namespace detail;

// Every operation resolves the handle first; an inactive one does nothing.
#define TWEEN_RECORD_OR_RETURN(...)                          \
    if (!m_manager) return __VA_ARGS__;                      \
    TweenManager::Busy busy(*m_manager);                     \
    TweenRecord* r = m_manager->Find(m_index, m_generation); \
    if (!r) return __VA_ARGS__

namespace {

// Returns true when the caller must stop. Sequenced marks a tween that sits inside a sequence;
// Sequence marks the sequence itself, which passes this test.
bool RefuseNested(const TweenRecord& r, const char* what) {
    if (!(r.flags & flag::Sequenced)) return false;
    Log::Warning(std::string("[Tween] ") + what + " on a tween inside a sequence is ignored; control the sequence");
    return true;
}

// Tests StartupDone, not Started, because the start value is fixed at that point. ChangeStartValue
// sets StartupDone too, so a From after it is refused even if the tween has never run. Sequences
// are let through.
bool RefuseStarted(const TweenRecord& r, const char* what) {
    if (!(r.flags & flag::StartupDone) || (r.flags & flag::Sequence)) return false;
    Log::Warning(std::string("[Tween] ") + what + " after a tween has started is ignored");
    return true;
}

}  // namespace

// --- queries

bool TweenHandle::IsActive() const { return m_manager && m_manager->Find(m_index, m_generation); }

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = m_manager ? m_manager->Find(m_index, m_generation) : nullptr;
    return r && (r->flags & flag::Playing);
}

bool TweenHandle::IsComplete() const {
    const TweenRecord* r = m_manager ? m_manager->Find(m_index, m_generation) : nullptr;
    return r && (r->flags & flag::Complete);
}

bool TweenHandle::HasStarted() const {
    const TweenRecord* r = m_manager ? m_manager->Find(m_index, m_generation) : nullptr;
    return r && (r->flags & flag::Started);
}

bool TweenHandle::IsSequence() const {
    const TweenRecord* r = m_manager ? m_manager->Find(m_index, m_generation) : nullptr;
    return r && (r->flags & flag::Sequence);
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenRecord* r = m_manager ? m_manager->Find(m_index, m_generation) : nullptr;
    if (!r) return 0.0f;
    if (!includeLoops) return r->duration;
    // Three loops of 0.5 s give 1.5. A negative loop count has no total, so -1 stands for forever.
    return r->cold().loops < 0 ? -1.0f : r->duration * static_cast<float>(r->cold().loops);
}

float TweenHandle::Elapsed(bool includeLoops) const {
    // Must come before position is read below. Duration, which reads only settings, does without
    // it.
    if (m_manager) m_manager->SettleLanes();
    const TweenRecord* r = m_manager ? m_manager->Find(m_index, m_generation) : nullptr;
    if (!r) return 0.0f;
    if (!includeLoops) return r->position;
    // On a complete tween the last loop is in completedLoops and also in position, so one is taken
    // off. Three loops of 2 s end with completedLoops 3 and position 2: 2 * 2 + 2 = 6, not 8.
    const int full = (r->flags & flag::Complete) ? r->completedLoops - 1 : r->completedLoops;
    return static_cast<float>(full) * r->duration + r->position;
}

float TweenHandle::ElapsedPercentage(bool includeLoops) const {
    if (m_manager) m_manager->SettleLanes();
    const TweenRecord* r = m_manager ? m_manager->Find(m_index, m_generation) : nullptr;
    if (!r) return 0.0f;
    // Avoids a division by zero: a tween without length is either at 0 or at 1.
    if (r->duration <= 0.0f) return (r->flags & flag::Complete) ? 1.0f : 0.0f;
    // Infinite loops have no total to divide by, so they report progress within the current loop
    // even with includeLoops.
    if (!includeLoops || r->cold().loops < 0) return r->position / r->duration;
    // With four loops of 0.5 s, one of them done and position at 0.25, this is 0.75 / 2 = 0.375.
    return Elapsed(true) / (r->duration * static_cast<float>(r->cold().loops));
}

float TweenHandle::Delay() const {
    const TweenRecord* r = m_manager ? m_manager->Find(m_index, m_generation) : nullptr;
    return r ? r->cold().delay : 0.0f;
}

int TweenHandle::Loops() const {
    const TweenRecord* r = m_manager ? m_manager->Find(m_index, m_generation) : nullptr;
    return r ? r->cold().loops : 0;
}

int TweenHandle::CompletedLoops() const {
    const TweenRecord* r = m_manager ? m_manager->Find(m_index, m_generation) : nullptr;
    return r ? r->completedLoops : 0;
}

// --- options

void TweenHandle::DoSetEase(Ease ease, float overshoot, float period, bool withParams) {
    TWEEN_RECORD_OR_RETURN();
    r->ease = ease;
    // Once parameters have been stored, a plain SetEase must overwrite them with the defaults it
    // passes, or the old overshoot would carry over to the new ease. A tween that never had any
    // leaves its extras alone.
    if (withParams || (r->flags & flag::EaseParams)) {
        TweenExtras& e = m_manager->ExtrasOf(*r);
        e.overshoot = overshoot;
        e.period = period;
        r->flags |= flag::EaseParams;
    }
}

void TweenHandle::DoSetEase(EaseFunction function) {
    TWEEN_RECORD_OR_RETURN();
    // An empty std::function would throw when called, so it selects Linear instead.
    if (!function) {
        r->ease = Ease::Linear;
        return;
    }
    TweenExtras& e = m_manager->ExtrasOf(*r);
    e.customEase = std::move(function);
    // Functions and curves share Ease::Custom; curveEase tells which of the two is in use.
    e.curveEase = false;
    r->ease = Ease::Custom;
}

void TweenHandle::DoSetEase(const AnimationCurve& curve) {
    TWEEN_RECORD_OR_RETURN();
    // The tween's progress runs over the curve from 0 to its last key's time.
    TweenExtras& e = m_manager->ExtrasOf(*r);
    e.curve = curve;
    // back() on an empty key list is undefined, so a curve without keys gets length 0.
    e.curveLength = curve.length() > 0 ? curve.keys().back().time : 0.0f;
    e.curveEase = true;
    e.customEase = nullptr;
    r->ease = Ease::Custom;
}

void TweenHandle::DoSetDelay(float delay) {
    TWEEN_RECORD_OR_RETURN();
    if (RefuseNested(*r, "SetDelay")) return;
    if (r->flags & flag::Started) {
        Log::Warning("[Tween] SetDelay after a tween has started is ignored");
        return;
    }
    // Written as a negated comparison so that NaN is also caught and becomes 0.
    if (!(delay >= 0.0f)) {
        Log::Warning("[Tween] a delay must be 0 or more; using 0");
        delay = 0.0f;
    }
    r->cold().delay = delay;
    r->cold().delayElapsed = 0.0f;
    // DelayDone has to agree with the delay: a positive delay still has to run, a zero one counts
    // as over at once.
    if (delay > 0.0f) {
        r->flags &= ~flag::DelayDone;
    } else {
        r->flags |= flag::DelayDone;
    }
}

void TweenHandle::DoSetLoops(int loops, LoopType type) {
    TWEEN_RECORD_OR_RETURN();
    if (RefuseNested(*r, "SetLoops")) return;
    // Stores only -1 or a count of at least 1: -5 becomes -1, 0 becomes 1, 3 stays 3. Duration and
    // Elapsed rely on this when they test for a negative count or multiply by it.
    r->cold().loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
}

void TweenHandle::DoSetFlag(std::uint32_t which, bool on, const char* what) {
    TWEEN_RECORD_OR_RETURN();
    // These three change how start and end values are worked out, so they are refused after
    // startup. The other flags may change while the tween runs.
    const bool shapesValues = which == flag::Relative || which == flag::SpeedBased || which == flag::Blendable;
    if (shapesValues && RefuseStarted(*r, what)) return;
    // SpeedBased gives the duration a new meaning, and timing inside a sequence belongs to the
    // sequence.
    if (which == flag::SpeedBased && RefuseNested(*r, what)) return;
    if (on) {
        r->flags |= which;
    } else {
        r->flags &= ~which;
    }
    // A flag such as Snapping can change mid-run, so a tween past startup has its apply step
    // refreshed to match.
    if (r->flags & flag::StartupDone) TweenManager::RefreshApply(*r);
}

void TweenHandle::DoSetId(std::string id) {
    TWEEN_RECORD_OR_RETURN();
    TweenExtras& e = m_manager->ExtrasOf(*r);
    // idKind names the field that holds the current id. An id of another kind set earlier stays in
    // its own field but no longer counts.
    e.idKind = TweenExtras::IdKind::String;
    e.stringId = std::move(id);
}

void TweenHandle::DoSetId(const Object* id) {
    TWEEN_RECORD_OR_RETURN();
    TweenExtras& e = m_manager->ExtrasOf(*r);
    // Null removes the id, whatever kind it was. For an object its Id is kept and not the pointer,
    // so nothing dangles once the object is destroyed.
    e.idKind = id ? TweenExtras::IdKind::Object : TweenExtras::IdKind::None;
    e.objectId = id ? id->Id() : ObjectId{};
}

void TweenHandle::DoSetId(int id) {
    TWEEN_RECORD_OR_RETURN();
    TweenExtras& e = m_manager->ExtrasOf(*r);
    e.idKind = TweenExtras::IdKind::Int;
    e.intId = id;
}

void TweenHandle::DoSetTarget(const Object* target) {
    TWEEN_RECORD_OR_RETURN();
    // Holds the id and not the pointer, so a destroyed target leaves nothing dangling here. Null
    // clears the target.
    r->target = target ? target->Id() : ObjectId{};
}

void TweenHandle::DoSetTimeScale(float scale) {
    TWEEN_RECORD_OR_RETURN();
    // Negative values and NaN are refused and the earlier scale stays. 0 is accepted.
    if (!(scale >= 0.0f)) {
        Log::Warning("[Tween] a time scale must be 0 or more; ignored");
        return;
    }
    m_manager->ExtrasOf(*r).timeScale = scale;
    // The flag is set only for a scale other than 1, so going back to 1 makes the tween count as
    // unscaled by itself again.
    if (scale == 1.0f) {
        r->flags &= ~flag::HasTimeScale;
    } else {
        r->flags |= flag::HasTimeScale;
    }
}

void TweenHandle::DoSetAutoPlay(bool autoPlay) {
    TWEEN_RECORD_OR_RETURN();
    if (RefuseNested(*r, "SetAutoPlay")) return;
    if (r->flags & flag::Started) {
        Log::Warning("[Tween] SetAutoPlay after a tween has started is ignored; use Play or Pause");
        return;
    }
    // Writes the flag directly instead of going through PlayRecord or PauseRecord, so this counts
    // as setup and not as a pause.
    if (autoPlay) {
        r->flags |= flag::Playing;
    } else {
        r->flags &= ~flag::Playing;
    }
}

void TweenHandle::DoFrom(bool relative) {
    TWEEN_RECORD_OR_RETURN();
    if (RefuseStarted(*r, "From")) return;
    // From and FromValue exclude each other, so the last From call wins. Without relative, a
    // Relative flag set earlier is kept.
    r->flags = (r->flags | flag::From) & ~(flag::FromValue | flag::FromRelative);
    if (relative) {
        r->flags |= flag::Relative;
    }
}

// The value arrives as an untyped pointer with its type beside it. The pool compares that type
// with the tween's own and fails on a mismatch, before any flag, duration or position here has
// changed.
void TweenHandle::DoEdit(ValueEdit edit, const void* value, std::type_index type, float newDuration, bool relative) {
    TWEEN_RECORD_OR_RETURN();
    if (!r->cold().pool) {
        Log::Error("[Tween] this tween has no value to change");
        return;
    }
    if (edit == ValueEdit::FromValue && RefuseStarted(*r, "From")) return;
    // Has to come before Edit, because EndSnap reads the start value from the target.
    if (m_manager->TargetGone(m_index)) return;
    if (!r->cold().pool->Edit(r->cold().slot, edit, value, type, r->flags)) {
        Log::Error(std::string("[Tween] value of type ") + type.name() + " does not match this tween's value");
        return;
    }
    switch (edit) {
        case ValueEdit::Start:
        case ValueEdit::EndSnap:
            // The start value is now fixed. StartupDone keeps a later startup from capturing over
            // it, and the From and Relative flags are dropped because they only shape values at
            // startup.
            r->flags =
                (r->flags | flag::StartupDone) & ~(flag::From | flag::FromValue | flag::FromRelative | flag::Relative);
            break;
        case ValueEdit::End:
            // The new end is absolute, so before startup Relative must go, or the start value
            // would be added to it.
            if (!(r->flags & flag::StartupDone)) r->flags &= ~flag::Relative;
            break;
        case ValueEdit::FromValue:
            r->flags = (r->flags | flag::FromValue) & ~(flag::From | flag::FromRelative);
            if (relative) r->flags |= flag::FromRelative;
            // Returns instead of breaking: a From value is part of the setup, so it neither
            // changes the duration nor rewinds.
            return;
    }
    // A negative newDuration means keep the current one. A nested tween keeps its own in any case.
    if (newDuration >= 0.0f && !(r->flags & flag::Sequenced)) r->duration = newDuration;
    if (r->flags & flag::StartupDone) TweenManager::RefreshApply(*r);
    // Changed values restart the tween from its (new) start, playing or not as it was.
    if ((r->flags & flag::Started) && !(r->flags & flag::Sequenced)) {
        r->position = 0.0f;
        r->completedLoops = 0;
        r->flags &= ~flag::Complete;
        m_manager->Render(*r, 0, 0.0f);
    }
}

void TweenHandle::DoSetCallback(Callback which, TweenCallback callback) {
    TWEEN_RECORD_OR_RETURN();
    m_manager->SetCallback(*r, which, std::move(callback));
}

// --- control

void TweenHandle::DoPlay() {
    // This and the control calls below follow one pattern: resolve the handle, refuse a nested
    // tween, then hand over the index. Busy is held until the call returns.
    TWEEN_RECORD_OR_RETURN();
    if (RefuseNested(*r, "Play")) return;
    m_manager->PlayRecord(m_index);
}

void TweenHandle::DoPause() {
    TWEEN_RECORD_OR_RETURN();
    if (RefuseNested(*r, "Pause")) return;
    m_manager->PauseRecord(m_index);
}

void TweenHandle::DoTogglePause() {
    TWEEN_RECORD_OR_RETURN();
    if (RefuseNested(*r, "TogglePause")) return;
    if (r->flags & flag::Playing) {
        m_manager->PauseRecord(m_index);
    } else {
        m_manager->PlayRecord(m_index);
    }
}

void TweenHandle::DoRestart(bool includeDelay) {
    TWEEN_RECORD_OR_RETURN();
    if (RefuseNested(*r, "Restart")) return;
    m_manager->RestartRecord(m_index, includeDelay);
}

void TweenHandle::DoRewind(bool includeDelay) {
    TWEEN_RECORD_OR_RETURN();
    if (RefuseNested(*r, "Rewind")) return;
    // OnRewind fires only if RewindRecord reports that it did something.
    if (m_manager->RewindRecord(m_index, includeDelay)) m_manager->Fire(m_index, CallbackId::Rewind);
}

void TweenHandle::DoComplete() {
    TWEEN_RECORD_OR_RETURN();
    if (RefuseNested(*r, "Complete")) return;
    m_manager->CompleteRecord(m_index);
}

void TweenHandle::DoKill(bool complete) {
    TWEEN_RECORD_OR_RETURN();
    if (RefuseNested(*r, "Kill")) return;
    m_manager->KillRecord(m_index, complete);
}

void TweenHandle::DoGoto(float time, bool andPlay) {
    TWEEN_RECORD_OR_RETURN();
    if (RefuseNested(*r, "Goto")) return;
    m_manager->GotoRecord(m_index, time, andPlay);
}

// --- sequences

#define SEQUENCE_OR_RETURN()                                 \
    if (!m_manager) return *this;                            \
    TweenManager::Busy busy(*m_manager);                     \
    TweenRecord* r = m_manager->Find(m_index, m_generation); \
    if (!r || !(r->flags & flag::Sequence)) return *this

Sequence& Sequence::Append(const TweenHandle& tween) {
    SEQUENCE_OR_RETURN();
    // The sequence's current duration is its end, so in a sequence of 1.5 s the tween starts at
    // 1.5.
    m_manager->AddToSequence(m_index, r->duration, &tween, nullptr, false, false);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    SEQUENCE_OR_RETURN();
    // The last argument asks for the start time of the latest insert, so the 0 passed here is not
    // where the tween goes.
    m_manager->AddToSequence(m_index, 0.0f, &tween, nullptr, false, true);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenHandle& tween) {
    SEQUENCE_OR_RETURN();
    m_manager->AddToSequence(m_index, atTime, &tween, nullptr, false, false);
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
    SEQUENCE_OR_RETURN();
    // The fifth argument asks for what is already there to move later, which Insert at 0 does not
    // do.
    m_manager->AddToSequence(m_index, 0.0f, &tween, nullptr, true, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SEQUENCE_OR_RETURN();
    if (r->flags & flag::Started) {
        Log::Error("[Tween] a sequence that has started takes no more intervals");
        return *this;
    }
    // An interval is no item, only a longer duration: after 1 s of tweens and an interval of 0.5,
    // the next Append starts at 1.5. Zero, negative and NaN values add nothing.
    if (seconds > 0.0f) r->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    SEQUENCE_OR_RETURN();
    if (r->flags & flag::Started) {
        Log::Error("[Tween] a sequence that has started takes no more intervals");
        return *this;
    }
    if (!(seconds > 0.0f)) return *this;
    SequenceData& sd = m_manager->m_sequences[r->cold().slot];
    // Items, lastInsert and duration must move together. With items at 0 and 1 and lastInsert 1,
    // prepending 0.5 gives 0.5, 1.5 and 1.5, so a following Join still lands beside its tween.
    for (SequenceItem& item : sd.items) item.start += seconds;
    sd.lastInsert += seconds;
    r->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    SEQUENCE_OR_RETURN();
    // An empty callback is skipped, since the item would hold neither a tween nor a callback.
    // PrependCallback and InsertCallback do the same.
    if (callback) m_manager->AddToSequence(m_index, r->duration, nullptr, std::move(callback), false, false);
    return *this;
}

Sequence& Sequence::PrependCallback(TweenCallback callback) {
    SEQUENCE_OR_RETURN();
    if (callback) m_manager->AddToSequence(m_index, 0.0f, nullptr, std::move(callback), true, false);
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, TweenCallback callback) {
    SEQUENCE_OR_RETURN();
    if (callback) m_manager->AddToSequence(m_index, atTime, nullptr, std::move(callback), false, false);
    return *this;
}

}  // namespace engine
