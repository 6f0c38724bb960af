#pragma once
// A scale-out of its object, from m_StartScale to m_FinalScale.
//
// Seam: the scale tween is a later change. Until then Play and Stop are only counted, so that
// callers can be tested. Stop is this game's addition: it ends a running scale-out and puts
// the start scale back, for a screen that is shown again before it finished disappearing.
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Corvane {

class SwoopDisappear : public engine::Component {
public:
    float m_Duration = 0.15f;
    float m_Delay = 0.0f;
    engine::Vector3 m_FinalScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 m_StartScale{1.0f, 1.0f, 1.0f};

    void SetDuration(float duration) { m_Duration = duration; }
    void SetDelay(float delay) { m_Delay = delay; }

    void Play() {
        ++m_PlayCount;
        m_Playing = true;
    }
    void Stop() {
        ++m_StopCount;
        m_Playing = false;
    }

    bool IsPlaying() const { return m_Playing; }
    int PlayCount() const { return m_PlayCount; }
    int StopCount() const { return m_StopCount; }

    void VisitFields(engine::FieldVisitor& v);

private:
    bool m_Playing = false;
    int m_PlayCount = 0;
    int m_StopCount = 0;
};

}  // namespace Corvane
