#pragma once
// The tween library's front door: creation and control on the current world's manager (the one
// the frame loop updates). Shortcuts for engine types live next to this (TransformTweens.h) and
// in the modules that own the types they animate; all of them return Tween or Sequence handles.
//
//   float volume = 1.0f;
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 2.0f).SetId("music");
//   Sequence s = Tweens::NewSequence();
//   s.Append(a).Join(b).AppendInterval(0.5f).AppendCallback([] { ... });
//   Tweens::Kill("music");
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenYield.h"

namespace engine::Tweens {

inline TweenManager& Manager() { return TweenManager::Main(); }

template <class Getter, class Setter>
Tween To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end, float duration) {
    return Manager().To(std::move(getter), std::move(setter), end, duration);
}
template <class Getter, class Setter>
Tween ToAxis(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end, float duration,
             AxisConstraint axis) {
    return Manager().ToAxis(std::move(getter), std::move(setter), end, duration, axis);
}
template <class Getter, class Setter> Tween ToAlpha(Getter getter, Setter setter, float endAlpha, float duration) {
    return Manager().ToAlpha(std::move(getter), std::move(setter), endAlpha, duration);
}
template <class Getter, class Setter>
Tween ToEuler(Getter getter, Setter setter, Vector3 endAngles, float duration, RotateMode mode = RotateMode::Fast) {
    return Manager().ToEuler(std::move(getter), std::move(setter), endAngles, duration, mode);
}
// Colours (a graphic's colour, a material's, a light's): the whole colour, its alpha only, a
// blendable colour that adds its own change, or through a gradient.
template <class Getter, class Setter> Tween ToColor(Getter getter, Setter setter, engine::Color end, float duration) {
    return Manager().To(std::move(getter), std::move(setter), end, duration);
}
template <class Getter, class Setter> Tween Fade(Getter getter, Setter setter, float endAlpha, float duration) {
    return Manager().ToAlpha(std::move(getter), std::move(setter), endAlpha, duration);
}
template <class Getter, class Setter>
Tween BlendableColor(Getter getter, Setter setter, engine::Color end, float duration) {
    return Manager().To(std::move(getter), std::move(setter), end, duration).SetBlendable();
}
inline Tween GradientColor(std::function<void(engine::Color)> setter, const Gradient& gradient, float duration) {
    return Manager().GradientColor(std::move(setter), gradient, duration);
}
// Shaped tweens over any Vector3 getter / setter (anchored positions, offsets, ...).
inline Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
                   int vibrato = 10, float elasticity = 1.0f) {
    return Manager().Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
}
inline Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true) {
    return Manager().Shake(std::move(getter), std::move(setter), duration, strength, vibrato, randomness, fadeOut);
}
inline Tween Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float height,
                  int count, float duration) {
    return Manager().Jump(std::move(getter), std::move(setter), end, height, count, duration);
}
inline Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> points,
                  float duration, const PathOptions& options = {},
                  std::function<void(Quaternion)> rotationSetter = nullptr) {
    return Manager().Path(std::move(getter), std::move(setter), std::move(points), duration, options,
                          std::move(rotationSetter));
}
inline Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return Manager().Float(from, to, duration, std::move(onUpdate));
}
inline Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true) {
    return Manager().DelayedCall(delay, std::move(callback), ignoreTimeScale);
}
inline Sequence NewSequence() { return Manager().NewSequence(); }

inline int Kill(const TweenKey& key, bool complete = false) { return Manager().Kill(key, complete); }
inline int KillAll(bool complete = false) { return Manager().KillAll(complete); }
inline int Complete(const TweenKey& key) { return Manager().Complete(key); }
inline int Pause(const TweenKey& key) { return Manager().Pause(key); }
inline int Play(const TweenKey& key) { return Manager().Play(key); }
inline int TogglePause(const TweenKey& key) { return Manager().TogglePause(key); }
inline int Restart(const TweenKey& key, bool includeDelay = true) { return Manager().Restart(key, includeDelay); }
inline int Rewind(const TweenKey& key, bool includeDelay = true) { return Manager().Rewind(key, includeDelay); }
inline bool IsTweening(const TweenKey& key, bool onlyPlaying = false) { return Manager().IsTweening(key, onlyPlaying); }

}  // namespace engine::Tweens
