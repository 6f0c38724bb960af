#pragma once
// Animator and curve helpers: parameters back to their defaults, curve length and reversal, and
// state behaviours by type.
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/render/Animator.h"

namespace Corvane {

class AnimationExtensions {
public:
    // Every parameter (or only those of the given type) back to its default: float, int and bool
    // take their default values; a trigger is set when its default is true, reset otherwise.
    static void Reset(engine::Animator* animator,
                      std::optional<engine::AnimatorControllerParameterType> type = std::nullopt);
    // The time of the last key (0 without keys).
    static float GetDuration(const engine::AnimationCurve& curve);
    // The curve played backwards: times mirrored, tangents swapped and negated, weights swapped.
    static engine::AnimationCurve Reverse(const engine::AnimationCurve& curve);
    // The first state behaviour of exactly type T; none raises std::runtime_error.
    template <class T> static T* GetBehaviour(const engine::Animator* animator) {
        if (T* b = animator->GetBehaviour<T>()) return b;
        throw std::runtime_error("[AnimationExtensions] The animator has no state behaviour of the requested type");
    }
};

}  // namespace Corvane
