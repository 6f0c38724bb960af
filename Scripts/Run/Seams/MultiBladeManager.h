#pragma once
// Seam: the blade layout (how many blades the tool carries and how they spin) comes with the
// blade-layout change. Until then the manager records what the cutting tool asks of it.
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run {

class MultiBladeManager : public engine::Component {
public:
    void VisitFields(engine::FieldVisitor&) {}

    void Initialize() { ++m_InitializeCalls; }
    void CheckBladeNeeded(int value, bool isEnd) {
        m_LastValue = value;
        m_LastIsEnd = isEnd;
        ++m_CheckCalls;
    }
    void UpdateBladeSize() { ++m_UpdateCalls; }

    int m_InitializeCalls = 0;
    int m_CheckCalls = 0;
    int m_UpdateCalls = 0;
    int m_LastValue = 0;
    bool m_LastIsEnd = false;
};

}  // namespace Run
