#pragma once
// The tween component: animates its own object with one tween set up in content (move,
// rotation, scale, colour, fill, gradient or path), eased by a curve, optionally looped, delayed,
// reversed or run on unscaled time. It starts by itself when created, when enabled or when its
// screen shows (OnShow, broadcast by name), or only from code; it stops when destroyed, and also
// when disabled or when its screen hides (OnHide) if set so.
//
// Each start: a pending delayed start is cancelled (by Play / PlayReverse, not by Stop), the
// running animation is killed, the start delay passes in game time (even for unscaled
// animations), then the previous animation's value is restored (m_ResetValueOnStart) so every
// start begins from the same place, a fresh strategy builds the tween, and the sequence plays.
// PlayReverse runs the ease curve mirrored in time, from the end value back to the start.
// A missing colour, gradient or image target is logged and that start gives up.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Corvane/Modules/Swoop/SwooperStrategies.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class CloneContext;
}

namespace Corvane {

class Swooper : public engine::Component {
public:
    enum class Type { Translate = 0, Rotate = 1, Scale = 2, Color = 3, Fill = 4, Gradient = 5, Path = 6 };
    using Space = SwooperSpace;
    enum class StartBehaviour { OnCreated = 0, OnEnabled = 1, OnShow = 2, Manual = 3 };
    enum class StopBehaviour { OnDestroyed = 0, OnDisabled = 1, OnHide = 2 };

    std::string m_TweenName;
    StartBehaviour m_AutoStart = StartBehaviour::OnCreated;
    StopBehaviour m_AutoStop = StopBehaviour::OnDestroyed;
    float m_DelayOnStart = 0.0f;
    bool m_ResetValueOnStart = true;
    bool m_ResetValueOnKill = false;
    Type m_AnimationType = Type::Translate;
    engine::AnimationCurve m_Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    int m_LoopCount = 0;  // -1: endless
    engine::LoopType m_LoopType = engine::LoopType::Restart;
    float m_Duration = 0.5f;
    float m_DelayBetweenLoops = 0.0f;
    float m_Amplitude = 1.0f;  // Fill: the end fill; Path: the scale of the points
    bool m_SpecifyStartEndValues = false;
    bool m_IndependentTimeScale = false;
    float m_StartFloat = 0.0f;  // Fill: the start fill
    Space m_SpaceType = Space::Local;
    engine::Vector3 m_Axis{1.0f, 1.0f, 1.0f};  // with explicit values: the end value
    engine::Vector3 m_StartVector;
    SwooperPath::Path m_PredefinedPath = SwooperPath::Path::Custom;
    std::vector<engine::Vector3> m_Path;
    bool m_ReversePath = false;
    engine::PathType m_PathType = engine::PathType::Linear;
    engine::Color m_StartColor = engine::Color::white;
    engine::Color m_TargetColor = engine::Color::white;
    engine::Gradient m_StartGradient = DefaultGradient();  // not used by the animation
    engine::Gradient m_TargetGradient = DefaultGradient();
    int m_ColorMaterialID = 0;
    std::string m_ColorProperty;

    void Play();
    void PlayReverse();
    void Stop();
    void Pause();
    void Resume();
    // Waits while the animation plays.
    engine::Routine WaitForCompletion();
    // Broadcast by a screen as it shows or hides.
    void OnShow();
    void OnHide();
    void ResetValues();

    bool IsPlaying() const { return m_sequence.IsActive() && m_sequence.IsPlaying(); }
    bool IsReversed() const { return m_reverse; }
    bool Paused() const { return m_paused; }
    bool PlayedAtLeastOnce() const { return m_playedAtLeastOnce; }
    ISwooper* ActiveComponent() const { return m_activeComponent.get(); }
    const engine::Sequence& CurrentSequence() const { return m_sequence; }

    // Property names of the settings.
    const std::string& TweenName() const { return m_TweenName; }
    int LoopCount() const { return m_LoopCount; }
    float Duration() const { return m_Duration; }
    float DelayOnStart() const { return m_DelayOnStart; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // The copy constructor copies the same fields in the same way.
    void VisitFields(engine::FieldVisitor& v);
    // Instantiate's copy: the fields copied as they are, without the default curve and gradients
    // made first and the passes over every field that a copy by the field list takes.
    static std::unique_ptr<engine::Component> Copy(const engine::Component& source, engine::CloneContext& context);

    // White at 0 to black at 1, alpha 1.
    static engine::Gradient DefaultGradient();
    // The curve run backwards in time: each key at (last key time - time), tangents negated and swapped.
    static engine::AnimationCurve Mirrored(const engine::AnimationCurve& curve);

    Swooper() = default;

private:
    // The serialized fields only; the state of a playing animation is not copied.
    Swooper(const Swooper& other);

    void StartSwoop();
    engine::Routine DelayedStart();
    void BuildAndPlay();
    void KillSequence();
    std::unique_ptr<ISwooper> MakeStrategy() const;

    bool m_ready = false;
    bool m_paused = false;
    bool m_playedAtLeastOnce = false;
    std::unique_ptr<ISwooper> m_activeComponent;
    engine::Sequence m_sequence;
    bool m_reverse = false;
    bool m_isQuitting = false;
    engine::RoutineHandle m_startRoutine;
};

inline std::span<const engine::EnumName> EnumNames(Swooper::Type) {
    using T = Swooper::Type;
    static constexpr engine::EnumName names[] = {
        {"Translate", T::Translate}, {"Rotate", T::Rotate},     {"Scale", T::Scale}, {"Color", T::Color},
        {"Fill", T::Fill},           {"Gradient", T::Gradient}, {"Path", T::Path}};
    return names;
}
inline std::span<const engine::EnumName> EnumNames(SwooperSpace) {
    static constexpr engine::EnumName names[] = {{"Local", SwooperSpace::Local}, {"Global", SwooperSpace::Global}};
    return names;
}
inline std::span<const engine::EnumName> EnumNames(Swooper::StartBehaviour) {
    using S = Swooper::StartBehaviour;
    static constexpr engine::EnumName names[] = {
        {"OnCreated", S::OnCreated}, {"OnEnabled", S::OnEnabled}, {"OnShow", S::OnShow}, {"Manual", S::Manual}};
    return names;
}
inline std::span<const engine::EnumName> EnumNames(Swooper::StopBehaviour) {
    using S = Swooper::StopBehaviour;
    static constexpr engine::EnumName names[] = {
        {"OnDestroyed", S::OnDestroyed}, {"OnDisabled", S::OnDisabled}, {"OnHide", S::OnHide}};
    return names;
}
inline std::span<const engine::EnumName> EnumNames(SwooperPath::Path) {
    using P = SwooperPath::Path;
    static constexpr engine::EnumName names[] = {{"Custom", P::Custom}, {"Infinite8Loop", P::Infinite8Loop}};
    return names;
}

}  // namespace Corvane
