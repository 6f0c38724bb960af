/*
 * Drives a counting label from a text field and a duration slider. Start sets the first value and
 * keeps the duration label in step with the slider; Go reads both inputs and starts the count.
 */
#include "Tools/Demos/CountingText/DEMO_CountingText.h"

#include <charconv>
#include <cstdio>

#include "engine/assets/SerializedTypes.h"
#include "engine/scene/Messages.h"

namespace Corvane::Widgets {

void DEMO_CountingText::Start() {
    if (CountingText* label = m_CountingText.Get()) label->SetValue(50);
    if (engine::Slider* slider = m_Duration.Get()) {
        // Written once by hand, as the listener below reports only later changes.
        SetDurationText(slider->value());
        slider->onValueChanged().AddListener([this](float v) { SetDurationText(v); }, this);
    }
}

void DEMO_CountingText::Go() {
    const engine::InputField* field = m_TargetValue.Get();
    CountingText* label = m_CountingText.Get();
    if (!field || !label) return;
    const std::string& text = field->text();
    long long target = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), target);
    // The whole text must be a number: "-12" passes, while "12a", " 12", "+12", an empty field and
    // a value too large for long long are all refused.
    if (error != std::errc() || end != text.data() + text.size()) return;
    // Without a slider the duration is 0.
    label->CountTo(static_cast<double>(target), m_Duration ? m_Duration->value() : 0.0f);
}

std::string DEMO_CountingText::DurationText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    std::string s = buffer;
    // 0.5 is printed as "0.5" and becomes ".5s"; -0.5 becomes "-.5s"; 2 stays "2.0s".
    if (s.starts_with("0."))
        s.erase(0, 1);
    else if (s.starts_with("-0."))
        s.erase(1, 1);
    return s + "s";
}

void DEMO_CountingText::SetDurationText(float value) {
    if (engine::Text* t = m_DurationText.Get()) t->SetText(DurationText(value));
}

void RegisterCountingTextDemoTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<DEMO_CountingText>("Corvane.Widgets.DEMO_CountingText", CORVANE_MODULE);
    engine::MessageRegistry::Register<DEMO_CountingText>("Go", &DEMO_CountingText::Go);
}

}  // namespace Corvane::Widgets
