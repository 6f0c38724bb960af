/*
 * Formats a number and writes it to a text component, either at once or frame by frame from a
 * coroutine. Both ways go through Show, which looks up the texts if needed and then formats the
 * value. The coroutine stores each intermediate value in m_currentValue, so a CountTo made during
 * a count carries on from the number on display.
 */
#include "Corvane/Widgets/CountingText/CountingText.h"

#include <algorithm>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Core/NumberExtensions.h"
#include "Corvane/Widgets/CountingText/NumberText.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Time.h"

namespace Corvane {

void CountingText::VisitFields(engine::FieldVisitor& v) {
    v("m_HugeMoneyMode", m_HugeMoneyMode);
    v("m_DecimalCount", m_DecimalCount);
    v("m_Prefix", m_Prefix);
    v("m_Suffix", m_Suffix);
}

void CountingText::FindTextComponents() {
    // Show calls this too, so a value set before Awake still finds its text. The search runs once,
    // and its choice then stays.
    if (m_textComponentFound) return;
    for (engine::Text* text : GetComponents<engine::Text>()) {
        if (text->supportRichText()) {
            // The first text of each kind wins; later ones are ignored.
            if (!m_tmpText) m_tmpText = text;
        } else if (!m_Text) {
            m_Text = text;
        }
    }
    m_isTMPText = static_cast<bool>(m_tmpText);
    m_textComponentFound = true;
}

std::string CountingText::Format(double value) const {
    std::string number;
    if (m_HugeMoneyMode) {
        NumberExtensions::GenerateHugeMoneySuffixes();
        number = NumberExtensions::ToHugeMoneyString(value, m_DecimalCount);
    } else {
        number = NumberText::Format(value, m_DecimalCount);
    }
    std::string text = m_Prefix + number + m_Suffix;
    // Runs last, so what the modifier returns is shown as it is.
    if (m_stringModifier) text = m_stringModifier(text);
    return text;
}

void CountingText::Show(double value) {
    FindTextComponents();
    engine::Text* target = m_isTMPText ? m_tmpText.Get() : m_Text.Get();
    if (target) target->SetText(Format(value));
}

void CountingText::SetValue(double value) {
    if (m_currentRoutine) {
        // Must come before the new value is shown, or the running count would overwrite it on its
        // next frame.
        StopCoroutine(m_currentRoutine);
        m_currentRoutine = {};
    }
    m_currentValue = value;
    Show(value);
}

void CountingText::CountTo(double value, float duration) {
    if (!m_currentValue) {
        Debug::LogError("[CountingText] No value set. Set a value first or use CountFromTo", this);
        return;
    }
    CountFromTo(*m_currentValue, value, duration);
}

void CountingText::CountFromTo(double baseValue, double targetValue, float duration) {
    // Two counts running together would both write m_currentValue and the label.
    if (m_currentRoutine) StopCoroutine(m_currentRoutine);
    m_currentRoutine = StartCoroutine(Count(baseValue, targetValue, duration));
}

bool CountingText::Counting() const { return m_currentRoutine && IsRunning(m_currentRoutine); }

engine::Routine CountingText::Count(double baseValue, double targetValue, float duration) {
    float clock = 0.0f;
    while (clock < duration) {
        const double t = std::clamp(static_cast<double>(clock / duration), 0.0, 1.0);
        // Counting from 100 to 200 over 2 seconds, a clock of 0.5 gives t = 0.25 and shows 125.
        m_currentValue = baseValue + (targetValue - baseValue) * t;
        Show(*m_currentValue);
        clock += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The loop is left once the clock reaches the duration, after a last frame that was usually
    // short of the target, so the exact end value is written here. A duration of zero or less
    // comes straight to this point.
    m_currentValue = targetValue;
    Show(targetValue);
}

}  // namespace Corvane
