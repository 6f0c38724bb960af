#pragma once
// A runway tile's look as content may describe it: its value, material and height. Declared for
// content only; no behaviour reads it.
#include <cstdint>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/Material.h"

namespace Run {

struct MultiplierParticularity {
    std::int32_t multiplierValue = 0;
    engine::Handle<engine::Material> multiplierMaterial;
    float multiplierHeight = 0.0f;

    void VisitFields(engine::FieldVisitor& v) {
        v("multiplierValue", multiplierValue);
        v("multiplierMaterial", multiplierMaterial);
        v("multiplierHeight", multiplierHeight);
    }
};

}  // namespace Run
