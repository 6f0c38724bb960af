#pragma once
// Easing: the Penner set, evaluated on (time, duration) in seconds.
//
// - The default ease of a tween is OutQuad; of a sequence, Linear.
// - Back eases take an overshoot (default 1.70158). Elastic eases take an amplitude and a period
//   in seconds: an amplitude below 1 is read as 1 with s = period / 4, otherwise
//   s = period / (2 pi) * asin(1 / amplitude); a period of 0 means 0.3 of the duration
//   (0.45 for InOutElastic).
// - Every ease gives exactly 0 at time 0 and exactly 1 at the duration; a duration of 0 or less
//   evaluates as the end (1).
// - A custom ease is any function of (time, duration); an AnimationCurve becomes one through
//   the curve overload of SetEase (the tween's progress scaled to the curve's last key time).
#include <cstdint>
#include <functional>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,  // set through SetEase(function) or SetEase(AnimationCurve)
};

// (time, duration) -> eased progress, 0 at the start and 1 at the end.
using EaseFunction = std::function<float(float time, float duration)>;

struct Easing {
    static constexpr float kDefaultOvershoot = 1.70158f;

    // `Custom` evaluates as Linear here; the tween calls its own function instead.
    static float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
                          float period = 0.0f);
};

}  // namespace engine
