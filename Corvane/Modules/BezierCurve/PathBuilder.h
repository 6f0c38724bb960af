#pragma once
// Gathers the paths of its child objects and stitches their points into one built path.
//
// The stitching expects one-segment children (a point total that is a multiple of 4, at least
// 8); any other total is refused with a warning and the built path keeps its points. The
// stitched shape keeps each child's ends and one control per join, as in:
//   two children a, b     -> a0, a1, (a1 + b0) / 2, a3, b2, b2, b3
//   three children a, b, c -> a0, a1, (a1 + b0) / 2, a3, b1, (b2 + c0) / 2, b3, c2, c2, c3
#include <vector>

#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Corvane {

class PathBuilder : public engine::Component {
public:
    std::vector<engine::Handle<BezierPath>> m_Paths;
    engine::Handle<BezierPath> m_BuiltPath;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Paths", m_Paths);
        v("m_BuiltPath", m_BuiltPath);
    }

    // For every direct child in order, the first path on it or below it (active objects only).
    void GetEveryChildrenPaths();
    // False (with a warning) when the build was refused.
    bool BuildPath();
};

}  // namespace Corvane
