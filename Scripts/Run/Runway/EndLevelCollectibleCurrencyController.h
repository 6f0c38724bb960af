#pragma once
// The line the end collectibles float along: from the start point (m_StartPos plus an offset)
// to the middle of the tile the end flight aims at (the end gate's target at 50 %, plus an
// offset). A coin's height follows its z along that line, held at the ends.
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/Run/Runway/EndLevelHelicopterBehaviour.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Run {

class EndLevelCollectibleCurrencyController
    : public Corvane::SingletonComponent<EndLevelCollectibleCurrencyController> {
public:
    engine::Vector3 m_StartPositionOffset;
    engine::Vector3 m_EndPositionOffset;
    engine::Handle<EndLevelHelicopterBehaviour> m_EndLevelHelicopterBehaviour;
    engine::Handle<engine::Transform> m_StartPos;
    engine::Vector3 m_StartPosition;
    engine::Vector3 m_EndPosition;

    void VisitFields(engine::FieldVisitor& v);

    // Each recomputes its point and stores it. Without m_StartPos the controller's own
    // position stands in; without the gate the end is the start.
    engine::Vector3 GetStartPosition();
    engine::Vector3 GetEndPosition();
    // The line's height at z; at or beyond either end, that end's height.
    float GetYPositionByZPosition(float z);
};

}  // namespace Run
