#pragma once
// A pop-in: each time the object is enabled its scale goes from m_StartScale to m_FinalScale
// with an overshoot (OutBack) after m_Delay, with an optional sound as the scaling starts.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class SwoopAppear : public engine::Component {
public:
    float m_Duration = 0.6f;
    float m_Delay = 0.0f;
    engine::Vector3 m_FinalScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 m_StartScale{1.0f, 1.0f, 1.0f};
    bool m_PlaySound = false;
    int m_AudioEvent = 1;
    float m_Pitch = 1.0f;

    float Duration() const { return m_Duration; }
    float Delay() const { return m_Delay; }
    engine::Vector3 FinalScale() const { return m_FinalScale; }
    engine::Vector3 StartScale() const { return m_StartScale; }
    float Pitch() const { return m_Pitch; }
    void SetDuration(float duration) { m_Duration = duration; }
    void SetDelay(float delay) { m_Delay = delay; }

    void OnEnable() override;
    void OnDisable() override;
    // The event m_AudioEvent, once, at m_Pitch.
    void PlaySound();

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Corvane
