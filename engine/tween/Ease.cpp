/*
 * Forwards built-in eases to the shared formulas; overshoot also carries the elastic amplitude.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/detail/EaseFormulas.h"

namespace engine {

float Easing::Evaluate(Ease ease, float time, float duration, float overshoot, float period) {
    return detail::EvaluateEase(ease, time, duration, overshoot, period);
}

}  // namespace engine
