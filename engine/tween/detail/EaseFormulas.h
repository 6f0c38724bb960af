/*
 * Maps elapsed time to eased progress, where 0 is the start value and 1 the end value.
 * EvaluateEase settles both ends first, then picks one formula by ease; the bounce and elastic
 * cases lean on the helpers in the inner namespace. Nothing is stored between calls, so the result
 * depends on the arguments alone. Between the ends, the back and elastic eases can leave the range
 * 0 to 1.
 */
#pragma once
// The Penner formulas, inline for the tween update loop (Easing::Evaluate is the public form).
#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"

namespace engine::detail {
namespace ease {

inline constexpr float kPiOver2 = Mathf::PI * 0.5f;
inline constexpr float kTwoPi = Mathf::PI * 2.0f;

// Four parabolas of equal steepness, each shifted to its own lowest point and raised. They meet at
// 1: the first reaches 1 at t = 1 / 2.75, and the second dips to 0.75 at t = 1.5 / 2.75 before
// rising to 1 again.
inline float OutBounce(float time, float duration) {
    float t = time / duration;
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The same curve turned around in both time and value, so time 0 reads OutBounce at its end and
// gives 0.
inline float InBounce(float time, float duration) { return 1.0f - OutBounce(duration - time, duration); }

// Phase shift of the elastic eases; may raise the amplitude to 1.
inline float ElasticShift(float& amplitude, float period) {
    // Below 1 the arcsine underneath would have no value. The amplitude is written back because
    // the caller multiplies by it afterwards; a quarter period is also what the arcsine gives for
    // exactly 1.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / ease::kTwoPi * Mathf::Asin(1.0f / amplitude);
}

}  // namespace ease

// Time, duration and period share one unit. The elastic eases use overshoot as their amplitude; it
// is a by-value copy, so ElasticShift can raise it without affecting the caller.
inline float EvaluateEase(Ease ease, float time, float duration, float overshoot, float period) {
    // Every ease starts exactly at 0 and ends exactly at 1, whatever rounding does in between.
    if (duration <= 0.0f || time >= duration) return 1.0f;
    // Tested after the duration, so a tween of zero length gives 1 even at time 0. Past this point
    // the duration is positive and time lies strictly inside it, which keeps the divisions and
    // square roots below valid.
    if (time <= 0.0f) return 0.0f;
    float t;
    switch (ease) {
        case Ease::Linear:
        // A custom ease gets plain linear progress here.
        case Ease::Custom: return time / duration;
        case Ease::InSine: return -Mathf::Cos(time / duration * ease::kPiOver2) + 1.0f;
        case Ease::OutSine: return Mathf::Sin(time / duration * ease::kPiOver2);
        case Ease::InOutSine: return -0.5f * (Mathf::Cos(Mathf::PI * time / duration) - 1.0f);
        case Ease::InQuad: t = time / duration; return t * t;
        case Ease::OutQuad: t = time / duration; return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // In the in-out eases t runs from 0 to 2, with the halves meeting at t = 1 and value
            // 0.5. For time 0.75 of duration 1, t is 1.5, then 0.5 after the shift, and the result
            // is 0.875.
            t = time / (duration * 0.5f);
            if (t < 1.0f) return 0.5f * t * t;
            t -= 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic: t = time / duration; return t * t * t;
        case Ease::OutCubic: t = time / duration - 1.0f; return t * t * t + 1.0f;
        case Ease::InOutCubic:
            t = time / (duration * 0.5f);
            if (t < 1.0f) return 0.5f * t * t * t;
            // Shifting by 2 makes t run from -1 to 0, so the power term fades out towards the end:
            // t = 1.5 becomes -0.5 and gives 0.5 * (-0.125 + 2) = 0.9375.
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart: t = time / duration; return t * t * t * t;
        case Ease::OutQuart: t = time / duration - 1.0f; return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            t = time / (duration * 0.5f);
            if (t < 1.0f) return 0.5f * t * t * t * t;
            t -= 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint: t = time / duration; return t * t * t * t * t;
        case Ease::OutQuint: t = time / duration - 1.0f; return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            t = time / (duration * 0.5f);
            if (t < 1.0f) return 0.5f * t * t * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        // The power alone would give 2^-10, about 0.001, at time 0, so the exact 0 has to come
        // from a test.
        case Ease::InExpo: return time == 0.0f ? 0.0f : Mathf::Pow(2.0f, 10.0f * (time / duration - 1.0f));
        case Ease::OutExpo: return time == duration ? 1.0f : -Mathf::Pow(2.0f, -10.0f * time / duration) + 1.0f;
        case Ease::InOutExpo:
            if (time == 0.0f) return 0.0f;
            if (time == duration) return 1.0f;
            t = time / (duration * 0.5f);
            if (t < 1.0f) return 0.5f * Mathf::Pow(2.0f, 10.0f * (t - 1.0f));
            t -= 1.0f;
            return 0.5f * (-Mathf::Pow(2.0f, -10.0f * t) + 2.0f);
        case Ease::InCirc: t = time / duration; return -(Mathf::Sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc: t = time / duration - 1.0f; return Mathf::Sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            t = time / (duration * 0.5f);
            if (t < 1.0f) return -0.5f * (Mathf::Sqrt(1.0f - t * t) - 1.0f);
            t -= 2.0f;
            return 0.5f * (Mathf::Sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic: {
            if (time == 0.0f) return 0.0f;
            t = time / duration;
            if (t == 1.0f) return 1.0f;
            // A period of 0 selects the default, three tenths of the duration.
            if (period == 0.0f) period = duration * 0.3f;
            const float s = ease::ElasticShift(overshoot, period);
            t -= 1.0f;
            // The shift s makes the sine equal -1 / amplitude at t = 0, so the curve arrives at
            // exactly 1 whatever the amplitude.
            return -(overshoot * Mathf::Pow(2.0f, 10.0f * t) * Mathf::Sin((t * duration - s) * ease::kTwoPi / period));
        }
        case Ease::OutElastic: {
            if (time == 0.0f) return 0.0f;
            t = time / duration;
            if (t == 1.0f) return 1.0f;
            if (period == 0.0f) period = duration * 0.3f;
            const float s = ease::ElasticShift(overshoot, period);
            return overshoot * Mathf::Pow(2.0f, -10.0f * t) * Mathf::Sin((t * duration - s) * ease::kTwoPi / period) +
                   1.0f;
        }
        case Ease::InOutElastic: {
            if (time == 0.0f) return 0.0f;
            t = time / (duration * 0.5f);
            if (t == 2.0f) return 1.0f;
            if (period == 0.0f) period = duration * (0.3f * 1.5f);
            const float s = ease::ElasticShift(overshoot, period);
            t -= 1.0f;
            // Both halves give 0.5 at t = 0, so the switch between growing and fading swings has
            // no jump.
            if (t < 0.0f)
                return -0.5f * (overshoot * Mathf::Pow(2.0f, 10.0f * t) *
                                Mathf::Sin((t * duration - s) * ease::kTwoPi / period));
            return overshoot * Mathf::Pow(2.0f, -10.0f * t) * Mathf::Sin((t * duration - s) * ease::kTwoPi / period) *
                       0.5f +
                   1.0f;
        }
        // The value first goes below 0: with overshoot 2 and t = 0.5 it is 0.25 * (1.5 - 2) =
        // -0.125. OutBack mirrors this and passes 1 instead.
        case Ease::InBack: t = time / duration; return t * t * ((overshoot + 1.0f) * t - overshoot);
        case Ease::OutBack: t = time / duration - 1.0f; return t * t * ((overshoot + 1.0f) * t + overshoot) + 1.0f;
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would also shrink the swing past the ends; the
            // larger s makes up for that.
            const float s = overshoot * 1.525f;
            t = time / (duration * 0.5f);
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        }
        case Ease::InBounce: return ease::InBounce(time, duration);
        case Ease::OutBounce: return ease::OutBounce(time, duration);
        case Ease::InOutBounce:
            // Each half plays a whole bounce at double speed and half height: time 0.25 of
            // duration 1 reads InBounce at 0.5, and time 0.75 reads OutBounce at 0.5.
            if (time < duration * 0.5f) return ease::InBounce(time * 2.0f, duration) * 0.5f;
            return ease::OutBounce(time * 2.0f - duration, duration) * 0.5f + 0.5f;
    }
    // Reached only by a value that matches no case, which then runs linearly.
    return time / duration;
}

}  // namespace engine::detail
