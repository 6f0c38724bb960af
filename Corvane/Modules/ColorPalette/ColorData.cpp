/*
 * Names the two fields of a palette colour for a FieldVisitor.
 */
#include "Corvane/Modules/ColorPalette/ColorData.h"

#include "engine/assets/FieldVisitor.h"

namespace Corvane {

void ColorData::VisitFields(engine::FieldVisitor& v) {
    v("m_Name", m_Name);
    v("m_Color", m_Color);
}

}  // namespace Corvane
