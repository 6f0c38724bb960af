#pragma once
// The tween component: animates its own object with one tween set up in content (move,
// rotation, scale, colour, fill, gradient or path), started and stopped by code.
//
// Seam: the animation kinds, eases, loops and the start and stop behaviours are a later
// change. Until then the component only keeps whether it plays and counts the calls, so that
// callers can be tested; nothing moves.
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Corvane {

class Swooper : public engine::Component {
public:
    std::string m_TweenName;

    void Play();
    void PlayReverse();
    void Stop();

    bool IsPlaying() const { return m_Playing; }
    bool IsReversed() const { return m_Reverse; }
    int PlayCount() const { return m_PlayCount; }
    int StopCount() const { return m_StopCount; }

    void VisitFields(engine::FieldVisitor& v) { v("m_TweenName", m_TweenName); }

private:
    bool m_Playing = false;
    bool m_Reverse = false;
    int m_PlayCount = 0;
    int m_StopCount = 0;
};

}  // namespace Corvane
