#pragma once
// The timeline demo's status line: whether input is locked by a playing sequence, and how many
// sequences have finished.
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Corvane::Swoop::Demo {

class DEMO_TimelineStatus : public engine::Component {
public:
    engine::Handle<engine::Text> m_Label;
    std::string m_LockedText = "Input locked";
    std::string m_FreeText = "Input free";

    int Completed() const { return m_Completed; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Label", m_Label);
        v("m_LockedText", m_LockedText);
        v("m_FreeText", m_FreeText);
    }

private:
    void OnSequenceCompleted() { ++m_Completed; }
    int m_Completed = 0;
};

// The demo's types, the sequence types and the audio manager for content.
void RegisterTimelineDemoTypes();

}  // namespace Corvane::Swoop::Demo
