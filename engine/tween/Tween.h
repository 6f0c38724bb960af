#pragma once
// Handles to tweens and sequences: small values (manager, slot, generation) with fluent setters.
//
//   Tween t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f)
//                 .SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
//
// - A handle reads as inactive once its tween is killed (generation-checked); every call on an
//   inactive handle does nothing and queries give defaults.
// - Tweens play and are killed at their end by default (SetAutoKill(false) keeps them).
// - Start values are captured when the tween first runs (after its delay, OnStart and OnPlay);
//   options that shape the values (From, SetRelative, SetSpeedBased) are set before that.
// - Each callback setter replaces that callback. Callbacks may create, control and kill any
//   tween, this one included; one that throws is logged and kills its tween.
// - Order on the update that ends a tween: OnUpdate, OnStepComplete, OnComplete, then OnKill.
// - A tween inside a sequence is driven by it: its own Play / Pause / Kill and timing setters
//   are refused with a warning (control the sequence instead).
// - The manager of a handle must outlive every use of the handle.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/detail/TweenExtras.h"
#include "engine/tween/detail/TweenRecord.h"
#include "engine/tween/detail/ValuePool.h"

namespace engine {

class AnimationCurve;
class Object;
class TweenManager;

using TweenCallback = detail::TweenCallback;

class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;    // not killed
    bool IsPlaying() const;   // active and not paused (also during the delay)
    bool IsComplete() const;  // reached its end (kept alive only with SetAutoKill(false))
    bool HasStarted() const;  // its delay is over and it ran at least once
    bool IsSequence() const;

    // Duration of one loop or, with includeLoops, of all of them (-1 forever); no delay.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;  // -1 forever
    int CompletedLoops() const;

    TweenManager* Manager() const { return m_manager; }
    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.m_manager == b.m_manager && a.m_index == b.m_index && a.m_generation == b.m_generation;
    }

protected:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : m_manager(manager), m_index(index), m_generation(generation) {}

    void DoSetEase(Ease ease, float overshoot, float period, bool withParams);
    void DoSetEase(EaseFunction function);
    void DoSetEase(const AnimationCurve& curve);
    void DoSetDelay(float delay);
    void DoSetLoops(int loops, LoopType type);
    void DoSetFlag(std::uint32_t flag, bool on, const char* what);
    void DoSetId(std::string id);
    void DoSetId(const Object* id);
    void DoSetId(int id);
    void DoSetTarget(const Object* target);
    void DoSetTimeScale(float scale);
    void DoSetAutoPlay(bool autoPlay);
    void DoFrom(bool relative);
    void DoEdit(detail::ValueEdit edit, const void* value, std::type_index type, float newDuration,
                bool relative = false);
    using Callback = detail::CallbackId;
    void DoSetCallback(Callback which, TweenCallback callback);

    void DoPlay();
    void DoPause();
    void DoTogglePause();
    void DoRestart(bool includeDelay);
    void DoRewind(bool includeDelay);
    void DoComplete();
    void DoKill(bool complete);
    void DoGoto(float time, bool andPlay);

    TweenManager* m_manager = nullptr;
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

// Fluent setters shared by Tween and Sequence, returning the handle's own type.
template <class Self> class BasicTween : public TweenHandle {
public:
    BasicTween() = default;

    Self& SetEase(Ease ease) {
        DoSetEase(ease, Easing::kDefaultOvershoot, 0.0f, false);
        return self();
    }
    // overshoot for Back eases, amplitude for Elastic ones.
    Self& SetEase(Ease ease, float overshootOrAmplitude) {
        DoSetEase(ease, overshootOrAmplitude, 0.0f, true);
        return self();
    }
    Self& SetEase(Ease ease, float amplitude, float period) {
        DoSetEase(ease, amplitude, period, true);
        return self();
    }
    Self& SetEase(EaseFunction function) {
        DoSetEase(std::move(function));
        return self();
    }
    Self& SetEase(const AnimationCurve& curve) {
        DoSetEase(curve);
        return self();
    }

    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return self();
    }
    // loops: -1 forever; 0 and 1 play once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return self();
    }
    // The end value is added to the start value captured at startup.
    Self& SetRelative(bool relative = true) {
        DoSetFlag(kRelative, relative, "SetRelative");
        return self();
    }
    Self& SetId(std::string id) {
        DoSetId(std::move(id));
        return self();
    }
    Self& SetId(const char* id) {
        DoSetId(std::string(id ? id : ""));
        return self();
    }
    Self& SetId(const Object* id) {
        DoSetId(id);
        return self();
    }
    Self& SetId(int id) {
        DoSetId(id);
        return self();
    }
    // A destroyed target kills the tween before it touches anything again.
    Self& SetTarget(const Object* target) {
        DoSetTarget(target);
        return self();
    }
    // unscaled: advance by unscaled time (ignores the time scale).
    Self& SetUpdate(bool unscaled) {
        DoSetFlag(kUnscaled, unscaled, "SetUpdate");
        return self();
    }
    // The duration given becomes a speed (units, degrees or path length per second).
    Self& SetSpeedBased(bool speedBased = true) {
        DoSetFlag(kSpeedBased, speedBased, "SetSpeedBased");
        return self();
    }
    Self& SetAutoKill(bool autoKill = true) {
        DoSetFlag(kAutoKill, autoKill, "SetAutoKill");
        return self();
    }
    // false: made paused (no OnPause), waiting for Play.
    Self& SetAutoPlay(bool autoPlay) {
        DoSetAutoPlay(autoPlay);
        return self();
    }
    // Applies only the change since the last update, so several tweens on one value add up.
    Self& SetBlendable(bool blendable = true) {
        DoSetFlag(kBlendable, blendable, "SetBlendable");
        return self();
    }
    // Rounds every driven component to a whole number.
    Self& SetSnapping(bool snapping = true) {
        DoSetFlag(kSnapping, snapping, "SetSnapping");
        return self();
    }
    // A time scale of this tween's own, on top of the manager's.
    Self& SetTimeScale(float scale) {
        DoSetTimeScale(scale);
        return self();
    }
    // Plays from the end value given to the current value (the target jumps there at startup).
    Self& From(bool relative = false) {
        DoFrom(relative);
        return self();
    }
    // Plays from value (relative: added to the current one) to the end value.
    template <class V> Self& From(const V& value, bool relative = false) {
        DoEdit(FromValueEdit(), &value, typeid(V), -1.0f, relative);
        return self();
    }

    Self& OnStart(TweenCallback f) {
        DoSetCallback(Callback::Start, std::move(f));
        return self();
    }
    Self& OnPlay(TweenCallback f) {
        DoSetCallback(Callback::Play, std::move(f));
        return self();
    }
    Self& OnPause(TweenCallback f) {
        DoSetCallback(Callback::Pause, std::move(f));
        return self();
    }
    Self& OnRewind(TweenCallback f) {
        DoSetCallback(Callback::Rewind, std::move(f));
        return self();
    }
    Self& OnUpdate(TweenCallback f) {
        DoSetCallback(Callback::Update, std::move(f));
        return self();
    }
    Self& OnStepComplete(TweenCallback f) {
        DoSetCallback(Callback::StepComplete, std::move(f));
        return self();
    }
    Self& OnComplete(TweenCallback f) {
        DoSetCallback(Callback::Complete, std::move(f));
        return self();
    }
    Self& OnKill(TweenCallback f) {
        DoSetCallback(Callback::Kill, std::move(f));
        return self();
    }

    Self& Play() {
        DoPlay();
        return self();
    }
    Self& Pause() {
        DoPause();
        return self();
    }
    Self& TogglePause() {
        DoTogglePause();
        return self();
    }
    // Back to the start and playing (the delay again unless includeDelay is false).
    Self& Restart(bool includeDelay = true) {
        DoRestart(includeDelay);
        return self();
    }
    // Back to the start, paused.
    Self& Rewind(bool includeDelay = true) {
        DoRewind(includeDelay);
        return self();
    }
    // To the end (no effect on infinite loops); killed then unless auto-kill is off.
    Self& Complete() {
        DoComplete();
        return self();
    }
    // complete: jump to the end first (OnUpdate, OnStepComplete, OnComplete), then OnKill.
    void Kill(bool complete = false) { DoKill(complete); }
    // To a time (loops included, delay excluded); playing afterwards only with andPlay.
    Self& Goto(float time, bool andPlay = false) {
        DoGoto(time, andPlay);
        return self();
    }

    // New start value (no capture then) and, when newDuration >= 0, a new duration; rewinds.
    template <class V> Self& ChangeStartValue(const V& value, float newDuration = -1.0f) {
        DoEdit(StartEdit(), &value, typeid(V), newDuration);
        return self();
    }
    // New end value; snapStartValue recaptures the start from the target now. Rewinds a tween
    // that has started.
    template <class V> Self& ChangeEndValue(const V& value, float newDuration = -1.0f, bool snapStartValue = false) {
        DoEdit(snapStartValue ? EndSnapEdit() : EndEdit(), &value, typeid(V), newDuration);
        return self();
    }
    template <class V> Self& ChangeValues(const V& start, const V& end, float newDuration = -1.0f) {
        DoEdit(EndEdit(), &end, typeid(V), -1.0f);
        DoEdit(StartEdit(), &start, typeid(V), newDuration);
        return self();
    }

protected:
    BasicTween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : TweenHandle(manager, index, generation) {}
    Self& self() { return static_cast<Self&>(*this); }

private:
    static constexpr std::uint32_t kRelative = detail::flag::Relative, kUnscaled = detail::flag::Unscaled,
                                   kSpeedBased = detail::flag::SpeedBased, kAutoKill = detail::flag::AutoKill,
                                   kSnapping = detail::flag::Snapping, kBlendable = detail::flag::Blendable;
    static constexpr detail::ValueEdit StartEdit() { return detail::ValueEdit::Start; }
    static constexpr detail::ValueEdit EndEdit() { return detail::ValueEdit::End; }
    static constexpr detail::ValueEdit EndSnapEdit() { return detail::ValueEdit::EndSnap; }
    static constexpr detail::ValueEdit FromValueEdit() { return detail::ValueEdit::FromValue; }
};

class Tween : public BasicTween<Tween> {
public:
    Tween() = default;

private:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : BasicTween<Tween>(manager, index, generation) {}
};

// A timeline of tweens and callbacks, itself a tween (loops, ease, callbacks of its own).
// Build it before it starts: adding to a sequence that has started, or adding a tween that has
// started or already sits in a sequence, logs an error and changes nothing. A nested tween's
// delay shifts it on the timeline; infinite loops inside a sequence play once.
class Sequence : public BasicTween<Sequence> {
public:
    Sequence() = default;
    operator Tween() const { return Tween(m_manager, m_index, m_generation); }

    Sequence& Append(const TweenHandle& tween);
    // At the start time of the tween last appended, joined or inserted.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atTime, const TweenHandle& tween);
    // At the start; everything already there moves later by its duration.
    Sequence& Prepend(const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // Fires once each time the playhead passes its time.
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& PrependCallback(TweenCallback callback);
    Sequence& InsertCallback(float atTime, TweenCallback callback);

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : BasicTween<Sequence>(manager, index, generation) {}
};

}  // namespace engine
