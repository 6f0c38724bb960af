#pragma once
// The counting-label demo: the label starts at 50; Go counts it to the number typed in the field
// over the slider's seconds, and the slider's label shows its value as "#.0s" (.5s, 2.0s).
#include <string>

#include "Corvane/Widgets/CountingText/CountingText.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Corvane::Widgets {

class DEMO_CountingText : public engine::Component {
public:
    engine::Handle<engine::InputField> m_TargetValue;
    engine::Handle<engine::Slider> m_Duration;
    engine::Handle<engine::Text> m_DurationText;
    engine::Handle<CountingText> m_CountingText;

    void Start() override;
    // Counts to the typed whole number (a text that is not one counts nothing).
    void Go();
    void SetDurationText(float value);
    // "#.0s": one decimal, no zero before the point.
    static std::string DurationText(float value);

    void VisitFields(engine::FieldVisitor& v) {
        v("m_TargetValue", m_TargetValue);
        v("m_Duration", m_Duration);
        v("m_DurationText", m_DurationText);
        v("m_CountingText", m_CountingText);
    }
};

// Names the demo for content and binds its Go and SetDurationText handlers.
void RegisterCountingTextDemoTypes();

}  // namespace Corvane::Widgets
