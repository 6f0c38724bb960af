/*
 * Finds the object's text components in Awake and writes each value passed to SetValue into one of
 * them.
 */
#include "Corvane/Widgets/CountingText/SliderText.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Widgets/CountingText/NumberText.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane {

void SliderText::VisitFields(engine::FieldVisitor& v) { v("m_DecimalCount", m_DecimalCount); }

void SliderText::Awake() {
    for (engine::Text* text : GetComponents<engine::Text>()) {
        if (text->supportRichText()) {
            // Keeps the first text of each kind and ignores any further ones.
            if (!m_tmpText) m_tmpText = text;
        } else if (!m_Text) {
            m_Text = text;
        }
    }
    if (!m_Text && !m_tmpText)
        Debug::LogError("[SliderText] A plain or rich text component is missing on this object", this);
}

void SliderText::SetValue(float value) {
    // Plain text comes first here, the reverse of CountingText. Before Awake has found a text,
    // nothing is written.
    engine::Text* target = m_Text ? m_Text.Get() : m_tmpText.Get();
    if (target) target->SetText(NumberText::Format(static_cast<double>(value), m_DecimalCount));
}

}  // namespace Corvane
