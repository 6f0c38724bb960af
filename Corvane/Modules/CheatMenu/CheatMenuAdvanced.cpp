/*
 * Runs the numeric cheat rows, from their set-up to the call that triggers the cheat. SetUp copies
 * the attribute's range and default, fills the labels, connects the controls and ends in
 * Initialization, which connects the apply button and the value field. From then on a submitted
 * text, a slider move or a step passes through SetCurrentCheatValue, which clamps it, and
 * ShowValue, which rewrites the field. TriggerCheat sends the stored value to the menu canvas
 * under the row's index.
 */
#include "Corvane/Modules/CheatMenu/CheatMenuAdvanced.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "Corvane/Modules/CheatMenu/CheatMenuCanvas.h"
#include "engine/scene/SceneObjects.h"

namespace Corvane {

namespace {

std::string Trimmed(std::string text) {
    // Without a point the zeros belong to the number: "100" must stay "100", while "1.60" becomes
    // "1.6" and "2.00" becomes "2".
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A small negative such as -0.001 prints as "-0.00" and is cut to "-0", which is shown as "0".
    return text == "-0" ? "0" : text;
}

}  // namespace

// 0.125 becomes 12.5, rounds to 12 and shows as "0.12"; 0.375 becomes 37.5, rounds to 38 and shows
// as "0.38".
std::string CheatMenuAdvanced::ValueText(double value) {
    // Ties to even at the hundredth: the current rounding mode is to-nearest-even.
    const double rounded = std::nearbyint(value * 100.0) / 100.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    return Trimmed(buffer);
}

std::string CheatMenuAdvanced::PlainNumber(double value) {
    char buffer[64];
    // Whole numbers are printed in full, since "%.7g" would turn 2147483647 into 2.147484e+09. For
    // fractions seven digits hide the noise of a float widened to double: 0.1f gives "0.1".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return Trimmed(buffer);
}

// Leaves out untouched when it returns false. The result is not yet in range; the caller clamps
// it, so an empty entry on a row from 5 to 10 stores 5.
bool CheatMenuAdvanced::ParseEntry(const std::string& text, double& out) {
    if (text.empty()) {
        out = 0.0;
        return true;
    }
    std::string number = text;
    const bool percent = number.back() == '%';
    if (percent) number.pop_back();
    if (number.empty()) return false;
    const char* begin = number.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const double v = std::strtod(begin, &end);
    // The whole text must be used up, which refuses "12abc". strtod also accepts "inf" and "nan",
    // hence the finite check: a NaN would pass through the clamp unchanged.
    if (end != begin + number.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = percent ? v / 100.0 : v;
    return true;
}

void CheatMenuAdvanced::SetIsWholeNumbers(bool wholeNumbers) {
    m_IsWholeNumbers = wholeNumbers;
    if (engine::InputField* field = m_CurrentValueField.Get())
        field->SetContentType(wholeNumbers ? engine::InputField::ContentType::IntegerNumber
                                           : engine::InputField::ContentType::DecimalNumber);
}

void CheatMenuAdvanced::SetCurrentCheatValue(double value) {
    // std::clamp needs its upper bound not to be below the lower one; with a reversed range the
    // inner max makes the result m_MinValue.
    m_CurrentCheatValue = std::clamp(value, m_MinValue, std::max(m_MinValue, m_MaxValue));
}

void CheatMenuAdvanced::ShowValue() {
    // A whole-number field takes digits only: it shows the whole number the cheat would get.
    const double shown = m_IsWholeNumbers ? std::trunc(m_CurrentCheatValue) : m_CurrentCheatValue;
    if (engine::InputField* field = m_CurrentValueField.Get()) field->SetTextWithoutNotify(ValueText(shown));
}

void CheatMenuAdvanced::SetUpCommon(const CheatAttributeAdvancedBase& attribute) {
    SetIsWholeNumbers(attribute.IsWholeNumbers());
    // The range must be set before the value: both ends start at 0, so a default clamped against
    // them would become 0.
    m_MinValue = attribute.MinValue();
    m_MaxValue = attribute.MaxValue();
    SetCurrentCheatValue(attribute.DefaultValue());
}

void CheatMenuAdvanced::Initialization() {
    if (engine::GameObject* holder = m_ButtonTriggerParent.Get())
        m_ButtonTrigger = holder->GetComponentInChildren<engine::Button>(true);
    if (engine::Button* b = m_ButtonTrigger.Get()) b->onClick().AddListener([this] { TriggerCheat(); }, this);
    if (engine::InputField* field = m_CurrentValueField.Get())
        field->onSubmit().AddListener([this](const std::string& text) { OnInputFieldValidateInput(text); }, this);
    ShowValue();
}

void CheatMenuAdvanced::OnInputFieldValidateInput(const std::string& text) {
    double value = 0.0;
    if (!ParseEntry(text, value)) {
        ShowValue();
        return;
    }
    SetCurrentCheatValue(value);
    ShowValue();
    TriggerCheat();
}

void CheatMenuAdvanced::TriggerCheat() {
    // The rounding for display does not reach the cheat: on a fractional row 0.126 shows as "0.13"
    // but is passed as 0.126, narrowed to float.
    CheatMenuCanvas* menu = Menu();
    if (!menu) return;
    if (m_IsWholeNumbers) {
        // Clamped to the int range first, so the truncation is exact and never wraps.
        const double v = std::clamp(m_CurrentCheatValue, static_cast<double>(std::numeric_limits<int>::min()),
                                    static_cast<double>(std::numeric_limits<int>::max()));
        menu->OnTriggerCheat(m_Index, {CheatArgument(static_cast<int>(std::trunc(v)))});
    } else {
        menu->OnTriggerCheat(m_Index, {CheatArgument(static_cast<float>(m_CurrentCheatValue))});
    }
}

void CheatMenuSlider::SetIsWholeNumbers(bool wholeNumbers) {
    CheatMenuAdvanced::SetIsWholeNumbers(wholeNumbers);
    if (engine::Slider* slider = m_Slider.Get()) slider->SetWholeNumbers(wholeNumbers);
}

void CheatMenuSlider::SetUp(const SliderCheatAttribute& attribute) {
    SetUpCommon(attribute);
    m_NeedButtonToTriggerCheat = attribute.NeedButtonToTriggerCheat();
    if (engine::Text* t = m_LeftValueText.Get()) t->SetText(PlainNumber(m_MinValue));
    if (engine::Text* t = m_RightValueText.Get()) t->SetText(PlainNumber(m_MaxValue));
    if (engine::Slider* slider = m_Slider.Get()) {
        slider->SetMinValue(static_cast<float>(m_MinValue));
        slider->SetMaxValue(static_cast<float>(m_MaxValue));
        slider->SetValueWithoutNotify(static_cast<float>(m_CurrentCheatValue));
        // Connected last, so setting the range and start value above cannot reach OnSliderMoved
        // and run the cheat while the row is being built.
        slider->onValueChanged().AddListener([this](float v) { OnSliderMoved(v); }, this);
    }
    if (!m_NeedButtonToTriggerCheat)
        if (engine::GameObject* holder = m_ButtonTriggerParent.Get()) engine::Destroy(holder);
    Initialization();
}

void CheatMenuSlider::OnSliderMoved(float value) {
    // The slider works in float, where 2147483647 becomes 2147483648; the clamp brings that back
    // to the exact maximum.
    SetCurrentCheatValue(value);
    ShowValue();
    if (!m_NeedButtonToTriggerCheat) TriggerCheat();
}

void CheatMenuSlider::OnInputFieldValidateInput(const std::string& text) {
    double value = 0.0;
    // The base method does not report a refused entry, so the text is checked here first;
    // otherwise the code would go on to SetValue after a bad one.
    if (!ParseEntry(text, value)) {
        ShowValue();
        return;
    }
    CheatMenuAdvanced::OnInputFieldValidateInput(text);
    if (engine::Slider* slider = m_Slider.Get()) slider->SetValue(static_cast<float>(m_CurrentCheatValue));
}

void CheatMenuSelection::SetUp(const SelectionCheatAttribute& attribute) {
    m_stepValue = attribute.StepValue();
    SetUpCommon(attribute);
    if (engine::Text* t = m_LeftValueText.Get()) t->SetText(PlainNumber(-m_stepValue));
    if (engine::Text* t = m_RightValueText.Get()) t->SetText(PlainNumber(m_stepValue));
    if (engine::Button* b = m_LeftButton.Get()) b->onClick().AddListener([this] { StepBy(-1); }, this);
    if (engine::Button* b = m_RightButton.Get()) b->onClick().AddListener([this] { StepBy(1); }, this);
    Initialization();
    SetCurrentCheatValue(m_CurrentCheatValue);
}

void CheatMenuSelection::StepBy(int direction) {
    // Steps start from the stored value, not from a grid: with step 10 and maximum 100, 95 goes up
    // to 100, and a step down then gives 90.
    SetCurrentCheatValue(m_CurrentCheatValue + direction * m_stepValue);
    ShowValue();
}

void CheatMenuSelection::SetCurrentCheatValue(double value) {
    CheatMenuAdvanced::SetCurrentCheatValue(value);
    // Exact comparison works because the clamp returns the bound itself once the value reaches or
    // passes it. This runs after the base call so that it sees the clamped value.
    if (engine::Button* b = m_LeftButton.Get()) b->SetInteractable(m_CurrentCheatValue != m_MinValue);
    if (engine::Button* b = m_RightButton.Get()) b->SetInteractable(m_CurrentCheatValue != m_MaxValue);
}

}  // namespace Corvane
