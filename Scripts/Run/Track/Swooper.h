#pragma once
// Stand-in: the inspector-configured tween component comes with the presentation widgets. Until
// then a swooper only counts the plays and stops asked of it, so that track triggers that start
// and stop their scenery animations can be tested.
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run {

class Swooper : public engine::Component {
public:
    int m_PlayCalls = 0;
    int m_StopCalls = 0;

    void VisitFields(engine::FieldVisitor&) {}

    void Play() { ++m_PlayCalls; }
    void Stop() { ++m_StopCalls; }
};

}  // namespace Run
