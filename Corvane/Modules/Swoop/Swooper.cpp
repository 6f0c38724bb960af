/*
 * Runs one content-defined animation on the component's own object. Public calls and lifecycle
 * hooks lead to StartSwoop, which clears the previous run and reaches BuildAndPlay, directly or
 * after the wait in DelayedStart. BuildAndPlay gets a strategy from MakeStrategy, lets it build
 * the tween and wraps that in m_sequence, which Stop, Pause and Resume act on. m_activeComponent
 * is kept after its sequence ends, because it holds the value that ResetValues writes back on a
 * kill or at the next start.
 */
#include "Corvane/Modules/Swoop/Swooper.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/assets/MathFields.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Corvane {

using engine::AnimationCurve;
using engine::Keyframe;

engine::Gradient Swooper::DefaultGradient() {
    engine::Gradient g;
    g.SetKeys({{engine::Color::white, 0.0f}, {engine::Color::black, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return g;
}

// Walks the keys from last to first, so the new times come out ascending. Keys at 0, 0.2 and 1
// become keys at 0, 0.8 and 1 with their values in reverse order; the default line from 0 to 1
// turns into one from 1 to 0.
AnimationCurve Swooper::Mirrored(const AnimationCurve& curve) {
    const std::vector<Keyframe>& keys = curve.keys();
    // back() on an empty vector is undefined, so a curve without keys is returned as it is.
    if (keys.empty()) return curve;
    const float end = keys.back().time;
    std::vector<Keyframe> mirrored;
    mirrored.reserve(keys.size());
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        Keyframe k = *it;
        k.time = end - it->time;
        // Running backwards, the side by which a key was left becomes the side by which it is
        // reached, and the slope changes sign: an out tangent of 2 becomes an in tangent of -2.
        // Weights swap sides too but keep their sign.
        k.inTangent = -it->outTangent;
        k.outTangent = -it->inTangent;
        k.inWeight = it->outWeight;
        k.outWeight = it->inWeight;
        // Only the one-sided modes need swapping; the others read the same in both directions and
        // keep the value copied from the key.
        if (it->weightedMode == engine::WeightedMode::In)
            k.weightedMode = engine::WeightedMode::Out;
        else if (it->weightedMode == engine::WeightedMode::Out)
            k.weightedMode = engine::WeightedMode::In;
        mirrored.push_back(k);
    }
    return AnimationCurve(std::move(mirrored));
}

void Swooper::Play() {
    // Set before StartSwoop because BuildAndPlay reads it, possibly only after the start delay. A
    // later Play or PlayReverse cancels the pending start, so the last call decides the direction.
    m_reverse = false;
    StartSwoop();
}

void Swooper::PlayReverse() {
    m_reverse = true;
    StartSwoop();
}

void Swooper::StartSwoop() {
    if (m_startRoutine) StopCoroutine(m_startRoutine);
    m_startRoutine = {};
    m_paused = false;
    // Killed before any delay, while m_activeComponent is still the strategy of the old run, so a
    // reset on kill restores the value that run recorded.
    KillSequence();
    if (m_DelayOnStart > 0.0f) {
        m_startRoutine = StartCoroutine(DelayedStart());
        return;
    }
    // As a routine's would: a failed build is logged and only this start is given up.
    try {
        BuildAndPlay();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, this);
    }
}

engine::Routine Swooper::DelayedStart() {
    co_await engine::WaitForSeconds(m_DelayOnStart);
    // The handle is dropped before building, so that a later StartSwoop does not try to stop a
    // routine that has already done its waiting.
    m_startRoutine = {};
    BuildAndPlay();
}

// Builds from the settings as they are now, so changes made during the start delay count. On
// failure it removes the half-built sequence and rethrows, to StartSwoop's catch or out of the
// delayed routine.
void Swooper::BuildAndPlay() {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.SetLoops(m_LoopCount, m_LoopType);
    if (m_ResetValueOnKill)
        sequence.OnKill([self = engine::Handle<Swooper>(this)] {
            if (Swooper* s = self.Get()) s->ResetValues();
        });
    m_sequence = sequence;
    try {
        // Must come before MakeStrategy, since the value to restore lives in the previous
        // strategy. It also lets a relative strategy read the same starting point each time: a
        // move by 3 from x = 2 ends at 5 on every start instead of creeping on to 8.
        if (m_ResetValueOnStart && m_playedAtLeastOnce) ResetValues();
        m_activeComponent = MakeStrategy();
        engine::Tween tween = m_activeComponent->Build(gameObject());
        // Build only records an explicit start value; this reset is what writes it to the object
        // on the first start. On later starts the reset above has already done so through the
        // previous strategy.
        if (m_ResetValueOnStart && m_SpecifyStartEndValues && !m_playedAtLeastOnce) ResetValues();
        // The ease sits on the tween and not on the sequence, so it covers the animation alone and
        // leaves out the interval between loops.
        tween.SetEase(m_reverse ? Mirrored(m_Curve) : m_Curve);
        if (m_IndependentTimeScale) sequence.SetUpdate(true);
        sequence.Append(tween);
        // The interval is part of the looped sequence: a duration of 0.5 with a delay of 0.2 makes
        // each loop 0.7 long.
        if (m_DelayBetweenLoops > 0.0f) sequence.AppendInterval(m_DelayBetweenLoops);
        // Set last, so a first start that fails still leaves the next one to be treated as the
        // first.
        m_playedAtLeastOnce = true;
    } catch (...) {
        // The half-built sequence goes without touching the object again.
        sequence.OnKill(nullptr);
        sequence.Kill();
        m_sequence = {};
        throw;
    }
}

// Turns the settings into a new strategy. The argument types pick the constructor: a vector after
// the first vector means explicit start and end, a float there means axis and amplitude. Gradient
// and Path have no explicit form and ignore m_SpecifyStartEndValues.
std::unique_ptr<ISwooper> Swooper::MakeStrategy() const {
    const bool explicitValues = m_SpecifyStartEndValues;
    const int property = m_ColorProperty.empty() ? 0 : engine::Shader::PropertyToID(m_ColorProperty);
    switch (m_AnimationType) {
        case Type::Translate:
            // m_Axis has two meanings: the end position here, the direction of the offset in the
            // relative form below. Rotate and Scale use it the same way.
            if (explicitValues)
                return std::make_unique<SwooperTranslate>(m_SpaceType, m_StartVector, m_Axis, m_Duration);
            return std::make_unique<SwooperTranslate>(m_SpaceType, m_Axis, m_Amplitude, m_Duration);
        case Type::Rotate:
            if (explicitValues) return std::make_unique<SwooperRotate>(m_SpaceType, m_StartVector, m_Axis, m_Duration);
            return std::make_unique<SwooperRotate>(m_SpaceType, m_Axis, m_Amplitude, m_Duration);
        case Type::Scale:
            if (explicitValues) return std::make_unique<SwooperScale>(m_StartVector, m_Axis, m_Duration);
            return std::make_unique<SwooperScale>(m_Axis, m_Amplitude, m_Duration);
        case Type::Color:
            if (explicitValues)
                return std::make_unique<SwooperColor>(m_ColorMaterialID, property, m_StartColor, m_TargetColor,
                                                      m_Duration);
            return std::make_unique<SwooperColor>(m_TargetColor, m_ColorMaterialID, property, m_Duration);
        case Type::Fill:
            if (explicitValues) return std::make_unique<SwooperFill>(m_StartFloat, m_Amplitude, m_Duration);
            return std::make_unique<SwooperFill>(m_Amplitude, m_Duration);
        case Type::Gradient:
            return std::make_unique<SwooperGradient>(m_TargetGradient, m_ColorMaterialID, property, m_Duration);
        case Type::Path:
            if (m_PredefinedPath == SwooperPath::Path::Custom)
                return std::make_unique<SwooperPath>(m_SpaceType, m_Path, m_PathType, m_ReversePath, m_Amplitude,
                                                     m_Duration);
            // Custom also has an entry in the table, an empty one, but was handled above. A shape
            // without an entry leaves the switch and ends in the throw.
            if (SwooperPath::PREFINED_PATHS.contains(m_PredefinedPath))
                return std::make_unique<SwooperPath>(m_SpaceType, m_PredefinedPath, m_PathType, m_ReversePath,
                                                     m_Amplitude, m_Duration);
            break;
    }
    throw std::out_of_range("[Swooper] Unknown animation type on object " + gameObject()->name());
}

void Swooper::KillSequence() {
    // m_sequence is emptied before the kill, so code run by the kill callback already sees this
    // component without a sequence.
    engine::Sequence old = std::exchange(m_sequence, engine::Sequence{});
    if (old.IsActive()) old.Kill(false);
}

void Swooper::Stop() {
    if (!m_sequence.IsActive()) {
        m_sequence = {};
        return;
    }
    m_paused = false;
    KillSequence();
}

void Swooper::Pause() {
    if (!m_sequence.IsActive()) return;
    m_sequence.Pause();
    m_paused = true;
}

void Swooper::Resume() {
    if (!m_sequence.IsActive()) return;
    m_sequence.Play();
    m_paused = false;
}

// Ends at once when nothing plays, which includes the start delay, as the sequence does not exist
// yet. Unlike SwooperExtensions::WaitForCompletion it does not look at the loop count, so an
// endless animation is waited for until something stops it.
engine::Routine Swooper::WaitForCompletion() {
    while (IsPlaying()) co_await engine::NextFrame{};
}

void Swooper::ResetValues() {
    // Before the first build there is no recorded value to write back, and during shutdown the
    // object is left alone.
    if (m_isQuitting || !m_activeComponent) return;
    m_activeComponent->Reset(gameObject());
}

void Swooper::OnShow() {
    if (m_AutoStart == StartBehaviour::OnShow) Play();
}

void Swooper::OnHide() {
    if (m_AutoStop == StopBehaviour::OnHide) Stop();
}

void Swooper::Awake() {
    m_ready = true;
    if (m_AutoStart == StartBehaviour::OnCreated) Play();
}

void Swooper::OnEnable() {
    if (m_AutoStart == StartBehaviour::OnEnabled) Play();
}

void Swooper::OnDisable() {
    if (m_AutoStop == StopBehaviour::OnDisabled) Stop();
}

void Swooper::OnDestroy() {
    // A reset on kill would write to an object that is going away.
    if (m_sequence.IsActive()) m_sequence.OnKill(nullptr);
    Stop();
}

void Swooper::OnApplicationQuit() { m_isQuitting = true; }

// Members left out of this list take their defaults, so a copy starts with no sequence or strategy
// and its first start counts as a first one. A new serialized field has to be added here and in
// VisitFields.
Swooper::Swooper(const Swooper& o)
    : engine::Component(o),
      m_TweenName(o.m_TweenName),
      m_AutoStart(o.m_AutoStart),
      m_AutoStop(o.m_AutoStop),
      m_DelayOnStart(o.m_DelayOnStart),
      m_ResetValueOnStart(o.m_ResetValueOnStart),
      m_ResetValueOnKill(o.m_ResetValueOnKill),
      m_AnimationType(o.m_AnimationType),
      m_Curve(o.m_Curve),
      m_LoopCount(o.m_LoopCount),
      m_LoopType(o.m_LoopType),
      m_Duration(o.m_Duration),
      m_DelayBetweenLoops(o.m_DelayBetweenLoops),
      m_Amplitude(o.m_Amplitude),
      m_SpecifyStartEndValues(o.m_SpecifyStartEndValues),
      m_IndependentTimeScale(o.m_IndependentTimeScale),
      m_StartFloat(o.m_StartFloat),
      m_SpaceType(o.m_SpaceType),
      m_Axis(o.m_Axis),
      m_StartVector(o.m_StartVector),
      m_PredefinedPath(o.m_PredefinedPath),
      m_Path(o.m_Path),
      m_ReversePath(o.m_ReversePath),
      m_PathType(o.m_PathType),
      m_StartColor(o.m_StartColor),
      m_TargetColor(o.m_TargetColor),
      m_StartGradient(o.m_StartGradient),
      m_TargetGradient(o.m_TargetGradient),
      m_ColorMaterialID(o.m_ColorMaterialID),
      m_ColorProperty(o.m_ColorProperty) {}

// The cast is unchecked, so source must be a Swooper; RegisterSwoopTypes registers this function
// for that type only. Plain new is used because make_unique cannot reach the private copy
// constructor.
std::unique_ptr<engine::Component> Swooper::Copy(const engine::Component& source, engine::CloneContext&) {
    return std::unique_ptr<engine::Component>(new Swooper(static_cast<const Swooper&>(source)));
}

// The quoted names are the keys the visitor sees, separate from the C++ names. Changing one
// changes the key under which content holds that setting.
void Swooper::VisitFields(engine::FieldVisitor& v) {
    v("m_TweenName", m_TweenName);
    v("m_AutoStart", m_AutoStart);
    v("m_AutoStop", m_AutoStop);
    v("m_DelayOnStart", m_DelayOnStart);
    v("m_ResetValueOnStart", m_ResetValueOnStart);
    v("m_ResetValueOnKill", m_ResetValueOnKill);
    v("m_AnimationType", m_AnimationType);
    v("m_Curve", m_Curve);
    v("m_LoopCount", m_LoopCount);
    v("m_LoopType", m_LoopType);
    v("m_Duration", m_Duration);
    v("m_DelayBetweenLoops", m_DelayBetweenLoops);
    v("m_Amplitude", m_Amplitude);
    v("m_SpecifyStartEndValues", m_SpecifyStartEndValues);
    v("m_IndependentTimeScale", m_IndependentTimeScale);
    v("m_StartFloat", m_StartFloat);
    v("m_SpaceType", m_SpaceType);
    v("m_Axis", m_Axis);
    v("m_StartVector", m_StartVector);
    v("m_PredefinedPath", m_PredefinedPath);
    v("m_Path", m_Path);
    v("m_ReversePath", m_ReversePath);
    v("m_PathType", m_PathType);
    v("m_StartColor", m_StartColor);
    v("m_TargetColor", m_TargetColor);
    v("m_StartGradient", m_StartGradient);
    v("m_TargetGradient", m_TargetGradient);
    v("m_ColorMaterialID", m_ColorMaterialID);
    v("m_ColorProperty", m_ColorProperty);
}

}  // namespace Corvane
