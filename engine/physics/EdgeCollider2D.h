#pragma once
// A 2D polyline through `points` (local space, shifted by `offset`), thickened by `edgeRadius`.
// It has no inside: only its lines (and radius) touch. A drawn line keeps it in step with its
// points.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();
    EdgeCollider2D(const EdgeCollider2D&) = default;

    const std::vector<Vector2>& points() const { return m_Points; }
    int pointCount() const { return static_cast<int>(m_Points.size()); }
    int edgeCount() const { return pointCount() - 1; }
    // At least two finite points; otherwise an error, and the points stay.
    bool SetPoints(const std::vector<Vector2>& points);
    float edgeRadius() const { return m_EdgeRadius; }
    void SetEdgeRadius(float value);

    void VisitFields(FieldVisitor& v);
    geometry2d::Shape2D BuildShape(const Matrix4x4& localToWorld) const override;

private:
    std::vector<Vector2> m_Points;
    float m_EdgeRadius = 0.0f;
};

}  // namespace engine
