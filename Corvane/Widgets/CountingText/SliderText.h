#pragma once
// Shows a slider's value with at most m_DecimalCount decimals (bind SetValue to the slider's
// value-changed event). Writes to the object's plain text when it has one, else its rich text.
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class SliderText : public engine::Component {
public:
    // Finds the texts; an object with neither logs an error.
    void Awake() override;
    void VisitFields(engine::FieldVisitor& v);

    void SetValue(float value);

    int m_DecimalCount = 1;

private:
    engine::Handle<engine::Text> m_Text;
    engine::Handle<engine::Text> m_tmpText;
};

}  // namespace Corvane
