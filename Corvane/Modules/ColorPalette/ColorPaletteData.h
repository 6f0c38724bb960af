#pragma once
// One palette: a colour per colour id (each entry carries the colour's name too).
#include "Corvane/Modules/ColorPalette/ColorData.h"
#include "engine/assets/ScriptableObject.h"

namespace Corvane {

class ColorPaletteData : public engine::ScriptableObject {
public:
    StringColorDataDictionary m_SavedColors = StringColorDataDictionary::New<StringColorDataDictionary>();
    bool m_DataSaved = true;  // authoring flag

    void SaveData() {}
    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Corvane
