/*
 * Keeps a polyline and its radius, and turns them into a world shape on request. Edits go through
 * setters that call the base's ShapeChanged, which marks the shape dirty and tells the physics
 * world.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <cmath>
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"

namespace engine {

// Starts as a horizontal segment one unit long, so there are two points from the outset.
EdgeCollider2D::EdgeCollider2D() : m_Points{Vector2(-0.5f, 0.0f), Vector2(0.5f, 0.0f)} {}

bool EdgeCollider2D::SetPoints(const std::vector<Vector2>& points) {
    if (points.size() < 2) {
        Log::Error("[Physics] EdgeCollider2D needs at least two points, got " + std::to_string(points.size()), this);
        return false;
    }
    // Every point is checked before m_Points is touched, so a refusal leaves the old line whole
    // and sends no change notice.
    for (const Vector2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Log::Error("[Physics] EdgeCollider2D refused a point that is not finite", this);
            return false;
        }
    }
    m_Points = points;
    ShapeChanged();
    return true;
}

void EdgeCollider2D::SetEdgeRadius(float value) {
    m_EdgeRadius = value;
    ShapeChanged();
}

geometry2d::Shape2D EdgeCollider2D::BuildShape(const Matrix4x4& localToWorld) const {
    return geometry2d::MakeEdges(localToWorld, m_Offset, m_Points, m_EdgeRadius);
}

void EdgeCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v("m_EdgeRadius", m_EdgeRadius);
    v("m_Points", m_Points);
}

}  // namespace engine
