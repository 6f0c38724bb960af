#pragma once
// The ordered list of a level's pieces, and the chaining that lays them end to start.
#include <vector>

#include "Scripts/Run/Level/LevelBrick.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"

namespace Run {

class LevelBuilder : public engine::Component {
public:
    std::vector<engine::Handle<LevelBrick>> m_LevelBricks;
    std::vector<engine::Handle<Corvane::BezierPath>> m_Paths;
    engine::Vector3 m_CurrentSpawnPosition;
    engine::Quaternion m_CurrentSpawnRotation = engine::Quaternion::identity;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_LevelBricks", m_LevelBricks);
        v("m_Paths", m_Paths);
        v("m_CurrentSpawnPosition", m_CurrentSpawnPosition);
        v("m_CurrentSpawnRotation", m_CurrentSpawnRotation);
    }

    std::vector<engine::Handle<LevelBrick>>& LevelBricks() { return m_LevelBricks; }
    const std::vector<engine::Handle<Corvane::BezierPath>>& Paths() const { return m_Paths; }

    // The list becomes a copy of `bricks`; an empty list changes nothing else.
    void PlaceBricks(const std::vector<engine::Handle<LevelBrick>>& bricks);
    void PlaceBricks() { PlaceBricks(std::vector<engine::Handle<LevelBrick>>(m_LevelBricks)); }
    void PlaceBrick(LevelBrick& brick);
    void BuildPath();
    // The follower's paths with the old piece's paths replaced by the new ones (see the .cpp).
    std::vector<engine::Handle<Corvane::BezierPath>> SwitchPath(
        const std::vector<engine::Handle<Corvane::BezierPath>>& pathFollowerPaths,
        const std::vector<engine::Handle<Corvane::BezierPath>>& oldLevelBrickPaths,
        const std::vector<engine::Handle<Corvane::BezierPath>>& newLevelBrickPaths) const;
    void RemoveBrick(LevelBrick* brick);
    // The list rebuilt from the active direct children that carry a LevelBrick, in child order.
    void FindBricks();
};

}  // namespace Run
