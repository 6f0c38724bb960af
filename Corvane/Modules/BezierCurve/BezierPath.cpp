/*
 * Wraps a curve and its line view for a scene object, converting between the curve's stored space
 * and world space. Queries run on the stored points and convert the results; edits convert the
 * incoming position, change the curve and then refresh the line. An exception from the curve
 * leaves the line as it was.
 */
#include "Corvane/Modules/BezierCurve/BezierPath.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Corvane {

using engine::Vector3;

BezierPath::BezierPath() {
    CreatePath();
    CreateRenderer();
}

void BezierPath::CreatePath() { m_BezierCurve = BezierCurve(); }

void BezierPath::CreateRenderer() { m_BezierRenderer = BezierRenderer(this); }

void BezierPath::Awake() {
    // Binding comes first because both update calls reach the curve through the renderer's path
    // and return early without one.
    m_BezierRenderer.Bind(this);
    if (!m_BezierRenderer.ShowRenderer()) return;
    // An existing line only gets new points and keeps its other settings; UpdateRenderer would
    // destroy it and build a new one.
    if (!m_BezierRenderer.lineRenderer())
        m_BezierRenderer.UpdateRenderer();
    else
        m_BezierRenderer.UpdatePoints();
}

Vector3 BezierPath::ToWorld(Vector3 point) const {
    return m_UseWorldSpace ? point : transform()->localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 BezierPath::ToCurve(Vector3 worldPosition) const {
    return m_UseWorldSpace ? worldPosition : transform()->worldToLocalMatrix().MultiplyPoint3x4(worldPosition);
}

void BezierPath::ToWorldInPlace(std::vector<Vector3>& points) const {
    if (m_UseWorldSpace) return;
    // The matrix is fetched once for the whole list.
    const engine::Matrix4x4& m = transform()->localToWorldMatrix();
    for (Vector3& p : points) p = m.MultiplyPoint3x4(p);
}

Vector3 BezierPath::GetPointPosition(int index) const { return ToWorld(m_BezierCurve[index]); }

std::vector<Vector3> BezierPath::GetPointsInSegment(int index) const {
    std::vector<Vector3> points = m_BezierCurve.GetPointsInSegment(index);
    ToWorldInPlace(points);
    return points;
}

std::vector<Vector3> BezierPath::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
    // Spacing is measured in the curve's own space, before conversion. In local space under a
    // uniform scale of 2, a spacing of 0.1 comes out as 0.2 in the world.
    std::vector<Vector3> points = m_BezierCurve.CalculateEvenlySpacedPoints(spacing, resolution);
    ToWorldInPlace(points);
    return points;
}

std::vector<Vector3> BezierPath::CalculateEvenlySpacedPointsInSegment(int segmentIndex) const {
    std::vector<Vector3> points = m_BezierCurve.CalculateEvenlySpacedPointsInSegment(segmentIndex);
    ToWorldInPlace(points);
    return points;
}

void BezierPath::SplitSegment(Vector3 anchorPosition, int segmentIndex) {
    m_BezierCurve.SplitSegment(ToCurve(anchorPosition), segmentIndex);
    m_BezierRenderer.UpdatePoints();
}

void BezierPath::AddAnchorPoint(Vector3 anchorPosition) {
    m_BezierCurve.AddAnchorPoint(ToCurve(anchorPosition));
    m_BezierRenderer.UpdatePoints();
}

void BezierPath::DeleteAnchorPoint(int anchorIndex) {
    m_BezierCurve.DeleteAnchorPoint(anchorIndex);
    m_BezierRenderer.UpdatePoints();
}

void BezierPath::MovePoint(int index, Vector3 position) {
    m_BezierCurve.MovePoint(index, ToCurve(position));
    m_BezierRenderer.UpdatePoints();
}

void BezierPath::SetIsClosed(bool value) {
    m_BezierCurve.SetIsClosed(value);
    m_BezierRenderer.UpdatePoints();
}

void BezierPath::SetAutoSetControlPoints(bool value) {
    m_BezierCurve.SetAutoSetControlPoints(value);
    m_BezierRenderer.UpdatePoints();
}

}  // namespace Corvane
