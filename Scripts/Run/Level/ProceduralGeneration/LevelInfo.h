#pragma once
// The root of a level template of the general-purpose generator: its builder and the points
// where the track starts and ends.
#include "Scripts/Run/Level/LevelBuilder.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run::ProceduralGeneration {

class LevelInfo : public engine::Component {
public:
    engine::Handle<Run::LevelBuilder> LevelBuilder;
    engine::Handle<engine::Transform> StartPoint;
    engine::Handle<engine::Transform> EndPoint;

    void VisitFields(engine::FieldVisitor& v) {
        v("LevelBuilder", LevelBuilder);
        v("StartPoint", StartPoint);
        v("EndPoint", EndPoint);
    }
};

}  // namespace Run::ProceduralGeneration
