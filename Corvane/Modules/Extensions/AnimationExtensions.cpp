/*
 * Puts animator parameters back to their defaults, and measures or mirrors animation curves. The
 * curve functions leave their input unchanged.
 */
#include "Corvane/Modules/Extensions/AnimationExtensions.h"

#include <vector>

namespace Corvane {

using engine::AnimatorControllerParameterType;

void AnimationExtensions::Reset(engine::Animator* animator, std::optional<AnimatorControllerParameterType> type) {
    for (const engine::AnimatorControllerParameter& p : animator->parameters()) {
        if (type && p.type != *type) continue;
        switch (p.type) {
            case AnimatorControllerParameterType::Float: animator->SetFloat(p.name, p.defaultFloat); break;
            case AnimatorControllerParameterType::Int: animator->SetInteger(p.name, p.defaultInt); break;
            case AnimatorControllerParameterType::Bool: animator->SetBool(p.name, p.defaultBool); break;
            // A trigger keeps its default in the bool field, so that field decides between setting
            // and resetting it.
            case AnimatorControllerParameterType::Trigger:
                if (p.defaultBool)
                    animator->SetTrigger(p.name);
                else
                    animator->ResetTrigger(p.name);
                break;
        }
    }
}

// This is the time of the last key, not the span between the first and last: keys at 1 and 3 give
// 3.
float AnimationExtensions::GetDuration(const engine::AnimationCurve& curve) {
    return curve.keys().empty() ? 0.0f : curve.keys().back().time;
}

engine::AnimationCurve AnimationExtensions::Reverse(const engine::AnimationCurve& curve) {
    const float duration = GetDuration(curve);
    std::vector<engine::Keyframe> keys;
    keys.reserve(curve.keys().size());
    for (const engine::Keyframe& k : curve.keys()) {
        engine::Keyframe r = k;
        // With a duration of 3, keys at 0, 1 and 3 move to 3, 2 and 0.
        r.time = duration - k.time;
        // Played backwards, the side that left a key now enters it and the slope changes sign: an
        // out tangent of 2 becomes an in tangent of -2. The weights below carry no direction, so
        // they are swapped without negation.
        r.inTangent = -k.outTangent;
        r.outTangent = -k.inTangent;
        r.inWeight = k.outWeight;
        r.outWeight = k.inWeight;
        keys.push_back(r);
    }
    return engine::AnimationCurve(std::move(keys));
}

}  // namespace Corvane
