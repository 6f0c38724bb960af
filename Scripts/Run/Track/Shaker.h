#pragma once
// Stand-in: the screen shake widget comes with the presentation widgets. Until then a shaker
// records each shake with its parameters (the defaults when none are given).
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run {

struct ShakeParameters {
    float m_Duration = 0.3f;
    float m_Strength = 0.5f;
    int m_Vibrato = 10;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Duration", m_Duration);
        v("m_Strength", m_Strength);
        v("m_Vibrato", m_Vibrato);
    }
    friend bool operator==(const ShakeParameters&, const ShakeParameters&) = default;
};

class Shaker : public engine::Component {
public:
    ShakeParameters m_DefaultParameters;
    std::vector<ShakeParameters> m_Shakes;

    void VisitFields(engine::FieldVisitor& v) { v("m_DefaultParameters", m_DefaultParameters); }

    void Shake() { m_Shakes.push_back(m_DefaultParameters); }
    void Shake(const ShakeParameters& parameters) { m_Shakes.push_back(parameters); }
};

}  // namespace Run
