#pragma once
// Keeps one random obstacle of a piece that offers several.
#include <vector>

#include "Corvane/Modules/SeededRandom/LehmerRandom.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Run {

class RandomObstacleController : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> m_Obstacles;

    void VisitFields(engine::FieldVisitor& v) { v("m_Obstacles", m_Obstacles); }

    // No draw when every obstacle is off; otherwise one draw and only that obstacle stays on.
    void Randomize(Corvane::LehmerRandom& random);
    bool HasActiveObstacle() const;
    void ActiveAllObstaclesExcept(engine::GameObject* except, bool active);
    void ActiveAllObstacles(bool active) { ActiveAllObstaclesExcept(nullptr, active); }
    void ActiveObstacle(engine::GameObject* obstacle, bool active);
};

}  // namespace Run
