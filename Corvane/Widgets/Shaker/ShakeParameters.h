#pragma once
// The settings of one shake, authored on whoever asks for it.
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/math/AnimationCurve.h"

namespace Corvane {

struct ShakeParameters {
    float Strength = 50.0f;
    float Duration = 0.5f;
    engine::AnimationCurve StrengthCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    bool AdditiveShake = false;

    void VisitFields(engine::FieldVisitor& v) {
        v("Strength", Strength);
        v("Duration", Duration);
        v("StrengthCurve", StrengthCurve);
        v("AdditiveShake", AdditiveShake);
    }
};

}  // namespace Corvane
