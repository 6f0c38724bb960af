#pragma once
// Seam: a track piece's bezier path. The path maths and the follower come with a later change;
// until then a path only holds its authored control points so that content can carry them.
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Run {

class BezierPath : public engine::Component {
public:
    std::vector<engine::Vector3> m_Points;
    bool m_Closed = false;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Points", m_Points);
        v("m_Closed", m_Closed);
    }
};

}  // namespace Run
