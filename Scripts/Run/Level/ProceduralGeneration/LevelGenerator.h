#pragma once
// Marks a level made by the general-purpose generator; its pieces are created under it.
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run::ProceduralGeneration {

class LevelGenerator : public engine::Component {
public:
    void VisitFields(engine::FieldVisitor&) {}
};

}  // namespace Run::ProceduralGeneration
