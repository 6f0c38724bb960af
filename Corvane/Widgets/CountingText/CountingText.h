#pragma once
// A number label: prefix + number + suffix, set at once or counted from one value to another
// over a duration, written to the object's rich text when it has one, else to its plain text.
//
// A rich text is a Text with rich text support switched on; a plain text one without.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class CountingText : public engine::Component {
public:
    // The last say on the whole text (prefix and suffix included).
    using TextModifier = std::function<std::string(const std::string&)>;

    void Awake() override { FindTextComponents(); }
    void VisitFields(engine::FieldVisitor& v);

    // Shows the value at once; a running count stops so the label stays on it.
    void SetValue(double value);
    // From the current value; without one, an error and nothing else.
    void CountTo(double value, float duration);
    // Replaces a running count: the first frame shows baseValue, each frame moves on by the
    // frame time, and the count ends on exactly targetValue (at once for a duration <= 0).
    void CountFromTo(double baseValue, double targetValue, float duration);

    // The value shown last; reading it before any value was set throws std::bad_optional_access.
    double Value() const { return m_currentValue.value(); }
    bool HasValue() const { return m_currentValue.has_value(); }
    bool Counting() const;
    void SetStringModifier(TextModifier modifier) { m_stringModifier = std::move(modifier); }

    // The text a value shows as, with this label's settings.
    std::string Format(double value) const;

    bool m_HugeMoneyMode = false;
    int m_DecimalCount = 0;
    std::string m_Prefix;
    std::string m_Suffix;

private:
    void FindTextComponents();
    void Show(double value);
    engine::Routine Count(double baseValue, double targetValue, float duration);

    engine::Handle<engine::Text> m_Text;
    engine::Handle<engine::Text> m_tmpText;
    bool m_isTMPText = false;
    bool m_textComponentFound = false;
    std::optional<double> m_currentValue;
    TextModifier m_stringModifier;
    engine::RoutineHandle m_currentRoutine;
};

}  // namespace Corvane
