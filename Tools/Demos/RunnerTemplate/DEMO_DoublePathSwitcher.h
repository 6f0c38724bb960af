#pragma once
// Three ways on: right of m_MiddlePosition.y the second paths, left of m_MiddlePosition.x the
// third paths, in between the character keeps its paths.
#include <vector>

#include "Scripts/Run/Level/PathSwitcher.h"
#include "engine/math/Vector2.h"

namespace Hollowmere::Demos {

class DEMO_DoublePathSwitcher : public Run::PathSwitcher {
public:
    enum class Way { Keep, Second, Third };

    std::vector<engine::Handle<Corvane::BezierPath>> m_ThirdPaths;
    engine::Vector2 m_MiddlePosition{-1.0f, 1.0f};

    void SwitchPath(const std::vector<engine::Handle<Corvane::BezierPath>>& paths,
                    Corvane::PathFollower& pathFollower) override;

    Way WayFor(float side) const;

    void VisitFields(engine::FieldVisitor& v) {
        PathSwitcher::VisitFields(v);
        v("m_ThirdPaths", m_ThirdPaths);
        v("m_MiddlePosition", m_MiddlePosition);
    }
};

}  // namespace Hollowmere::Demos
