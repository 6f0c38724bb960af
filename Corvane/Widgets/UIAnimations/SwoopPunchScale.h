#pragma once
// A punch of the object's scale around its rest scale, once or repeating: PunchScale restores
// originalScale, then punches by originalScale x the punch values per axis; with m_Loop the
// next punch starts m_DelayBetweenAnimation after this one's start (so it may cut it short).
// Disabled mid-punch, the object is put back at originalScale.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class SwoopPunchScale : public engine::Component {
public:
    float m_xPunchValue = 10.0f;
    float m_yPunchValue = 10.0f;
    float m_zPunchValue = 10.0f;
    float m_Duration = 0.5f;
    int m_Vibrato = 10;
    float m_Elasticity = 0.0f;
    bool m_LaunchAtStart = false;
    float m_Frequence = 1.0f;  // raised to at least m_Duration; nothing else reads it
    bool m_Loop = false;
    float m_DelayBetweenAnimation = 0.0f;
    float m_DelayAtStart = 0.0f;
    engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};

    float XPunchValue() const { return m_xPunchValue; }
    float YPunchValue() const { return m_yPunchValue; }
    float ZPunchValue() const { return m_zPunchValue; }
    float Duration() const { return m_Duration; }
    int Vibrato() const { return m_Vibrato; }
    float Elasticity() const { return m_Elasticity; }
    bool LaunchAtStart() const { return m_LaunchAtStart; }
    float Frequence() const { return m_Frequence; }
    bool Loop() const { return m_Loop; }
    float DelayBetweenAnimation() const { return m_DelayBetweenAnimation; }
    float DelayAtStart() const { return m_DelayAtStart; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void PunchScale();
    // Ends the loop, cancels the next punch and stops the running one.
    void PunchStop();

    void VisitFields(engine::FieldVisitor& v);

private:
    void Prepare();
};

}  // namespace Corvane
