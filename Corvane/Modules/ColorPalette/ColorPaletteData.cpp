/*
 * Names a palette's colours and its authoring flag for a FieldVisitor, colours first.
 */
#include "Corvane/Modules/ColorPalette/ColorPaletteData.h"

#include "engine/assets/FieldVisitor.h"

namespace Corvane {

void ColorPaletteData::VisitFields(engine::FieldVisitor& v) {
    v("m_SavedColors", m_SavedColors);
    v("m_DataSaved", m_DataSaved);
}

}  // namespace Corvane
