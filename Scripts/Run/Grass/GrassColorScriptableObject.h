#pragma once
// Colours and textures of a grass patch. A motif shows a picture whose cut cells keep their own
// colours; other patches are tinted.
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace Run {

class GrassColorScriptableObject : public engine::ScriptableObject {
public:
    engine::Color ColorTint = engine::Color::white;
    engine::Color GroundColorTint = engine::Color::white;
    engine::Color ShadowColor = engine::Color::black;
    engine::Color ProjectedShadowColor = engine::Color::black;
    engine::Handle<engine::Texture2D> ColorGrass;
    engine::Handle<engine::Texture2D> GroundTexture;
    bool IsMotif = false;

    void VisitFields(engine::FieldVisitor& v) {
        v("ColorTint", ColorTint);
        v("GroundColorTint", GroundColorTint);
        v("ShadowColor", ShadowColor);
        v("ProjectedShadowColor", ProjectedShadowColor);
        v("ColorGrass", ColorGrass);
        v("GroundTexture", GroundTexture);
        v("IsMotif", IsMotif);
    }
};

}  // namespace Run
