#pragma once
// A scale-out of its object, from m_StartScale to m_FinalScale over m_Duration after m_Delay.
// Stop is this game's addition: it ends a running scale-out and puts the start scale back, for
// a screen that is shown again before it finished disappearing.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class SwoopDisappear : public engine::Component {
public:
    float m_Duration = 0.15f;
    float m_Delay = 0.0f;
    engine::Vector3 m_FinalScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 m_StartScale{1.0f, 1.0f, 1.0f};

    void SetDuration(float duration) { m_Duration = duration; }
    void SetDelay(float delay) { m_Delay = delay; }

    void Play();
    void Stop();
    // A scale-out still running (or waiting for its delay).
    bool IsPlaying() const;

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Corvane
