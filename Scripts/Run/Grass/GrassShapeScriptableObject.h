#pragma once
// The mask of a grass patch: red above 0 grows grass.
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/render/Texture2D.h"

namespace Run {

class GrassShapeScriptableObject : public engine::ScriptableObject {
public:
    engine::Handle<engine::Texture2D> NoGrassTexture;

    void VisitFields(engine::FieldVisitor& v) { v("NoGrassTexture", NoGrassTexture); }
};

}  // namespace Run
