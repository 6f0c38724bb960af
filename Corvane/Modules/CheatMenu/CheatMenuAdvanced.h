#pragma once
// The numeric rows: a value field with a row of its own kind around it.
//
// - Values are clamped to [min, max] and shown rounded to hundredths (ties to even) in the
//   invariant form; a whole-number row shows the whole number its cheat gets. A submitted entry is read as a number ("" is 0, "x%" is x / 100); one that
//   does not read restores the field and runs nothing.
// - Running the cheat passes the value, truncated toward zero to an int for whole-number rows
//   (exact up to the int limits).
// - Slider: moving it stores and shows the value and, without an apply button, runs the cheat;
//   a submitted entry runs it and then moves the slider (which runs it again when it moved).
// - Selection: minus / plus step the value without running the cheat; each is pressable only
//   while the value is not at its end. The apply button or a submitted entry runs it.
#include <string>

#include "Corvane/Modules/CheatMenu/CheatMenuRows.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace Corvane {

class CheatMenuAdvanced : public CheatMenuBase {
public:
    engine::Handle<engine::Text> m_LeftValueText;
    engine::Handle<engine::Text> m_RightValueText;
    engine::Handle<engine::GameObject> m_ButtonTriggerParent;
    engine::Handle<engine::InputField> m_CurrentValueField;

    virtual void Initialization();
    virtual void SetIsWholeNumbers(bool wholeNumbers);
    virtual void OnInputFieldValidateInput(const std::string& text);
    virtual void SetCurrentCheatValue(double value);

    double CurrentCheatValue() const { return m_CurrentCheatValue; }
    engine::Button* ApplyButton() const { return m_ButtonTrigger.Get(); }
    void TriggerCheat();

    // Rounded to hundredths, ties to even, invariant: 0.26, 1.6, 2147483647.
    static std::string ValueText(double value);
    // The side labels: whole numbers without a point, others in their short form.
    static std::string PlainNumber(double value);
    // "" is 0, "x%" is x / 100, else an invariant number; false when it does not read.
    static bool ParseEntry(const std::string& text, double& out);

    void VisitFields(engine::FieldVisitor& v) {
        CheatMenuBase::VisitFields(v);
        v("m_LeftValueText", m_LeftValueText);
        v("m_RightValueText", m_RightValueText);
        v("m_ButtonTriggerParent", m_ButtonTriggerParent);
        v("m_CurrentValueField", m_CurrentValueField);
    }

protected:
    void SetUpCommon(const CheatAttributeAdvancedBase& attribute);
    void ShowValue();

    engine::Handle<engine::Button> m_ButtonTrigger;
    bool m_NeedButtonToTriggerCheat = true;
    bool m_IsWholeNumbers = false;
    double m_CurrentCheatValue = 0.0;
    double m_MinValue = 0.0;
    double m_MaxValue = 0.0;
};

class CheatMenuSlider : public CheatMenuAdvanced {
public:
    engine::Handle<engine::Slider> m_Slider;

    void SetUp(const SliderCheatAttribute& attribute);
    void SetIsWholeNumbers(bool wholeNumbers) override;
    void OnInputFieldValidateInput(const std::string& text) override;

    void VisitFields(engine::FieldVisitor& v) {
        CheatMenuAdvanced::VisitFields(v);
        v("m_Slider", m_Slider);
    }

private:
    void OnSliderMoved(float value);
};

class CheatMenuSelection : public CheatMenuAdvanced {
public:
    engine::Handle<engine::Button> m_LeftButton;
    engine::Handle<engine::Button> m_RightButton;

    void SetUp(const SelectionCheatAttribute& attribute);
    void SetCurrentCheatValue(double value) override;
    void StepBy(int direction);

    void VisitFields(engine::FieldVisitor& v) {
        CheatMenuAdvanced::VisitFields(v);
        v("m_LeftButton", m_LeftButton);
        v("m_RightButton", m_RightButton);
    }

private:
    double m_stepValue = 1.0;
};

}  // namespace Corvane
