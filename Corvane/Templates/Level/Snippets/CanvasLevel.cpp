/*
 * Writes the player's level number into a text widget, on Start and again on each show, so a
 * record changed in between is picked up.
 */
#include "Corvane/Templates/Level/Snippets/CanvasLevel.h"

#include <string>

#include "Corvane/Templates/Level/BaseData_Level.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane::Templates::Level::Snippets {

void CanvasLevel::VisitFields(engine::FieldVisitor& v) {
    BaseCanvas::VisitFields(v);
    v("m_LevelText", m_LevelText);
}

void CanvasLevel::UpdateText() {
    engine::Text* text = m_LevelText.Get();
    if (!text) return;
    const BaseData_Level* data = BaseData_Level::Instance();
    // Widened before adding, so index 2147483647 shows 2147483648 instead of overflowing; without
    // a record the screen shows 1.
    const long long level = data ? static_cast<long long>(data->Level) + 1 : 1;
    text->SetText(std::string(PREFIX_LEVEL) + std::to_string(level));
}

engine::Routine CanvasLevel::_Show() {
    UpdateText();
    co_return;
}

}  // namespace Corvane::Templates::Level::Snippets
