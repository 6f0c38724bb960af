#pragma once
// A piecewise cubic bezier curve: anchors and controls interleaved in one list, open or closed,
// with optional automatic controls, and sampling at even arc-length spacing.
//
// Layout of the points (kept by every operation): anchors at the indices divisible by 3, each
// segment adding control, control, anchor. Open: 3 x segments + 1 points. Closed: 3 x segments,
// the last segment's controls being the last two points and its end anchor point 0.
//
// Point indices outside the list raise std::out_of_range. Sampling computes in single precision
// in a fixed order (t accumulated by repeated addition), so the number of samples of a curve is
// the same on every machine.
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"

namespace Corvane {

class BezierCurve {
public:
    static constexpr float SEGMENT_DEFAULT_SPACING = 0.1f;
    static constexpr float SEGMENT_DEFAULT_RESOLUTION = 10.0f;

    // One open segment from (-1, 0, 0) to (1, 0, 0), automatic controls off.
    BezierCurve();

    std::vector<engine::Vector3> m_Points;
    bool m_IsClosed = false;
    bool m_AutoSetControlPoints = false;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Points", m_Points);
        v("m_IsClosed", m_IsClosed);
        v("m_AutoSetControlPoints", m_AutoSetControlPoints);
    }

    // The raw point; writing it places no control automatically.
    engine::Vector3& operator[](int i) { return m_Points.at(Index(i)); }
    const engine::Vector3& operator[](int i) const { return m_Points.at(Index(i)); }
    const std::vector<engine::Vector3>& Points() const { return m_Points; }
    int NumPoints() const { return static_cast<int>(m_Points.size()); }
    int NumSegments() const { return NumPoints() / 3; }

    bool IsClosed() const { return m_IsClosed; }
    // Closing appends the two controls of the closing segment, each mirroring its neighbour
    // through its anchor; opening removes exactly those two.
    void SetIsClosed(bool value);
    bool AutoSetControlPoints() const { return m_AutoSetControlPoints; }
    // Switching it on places every control at once.
    void SetAutoSetControlPoints(bool value);

    // Appends a segment ending at anchorPosition. Refused with a warning on a closed curve,
    // where the new points would land behind the closing controls.
    void AddAnchorPoint(engine::Vector3 anchorPosition);
    // A new anchor in the middle of segment segmentIndex (0 <= segmentIndex < NumSegments).
    void SplitSegment(engine::Vector3 anchorPosition, int segmentIndex);
    // Refused (nothing happens) at 2 segments or fewer when closed, 1 or fewer when open.
    // Throws std::invalid_argument for an index that is no anchor.
    void DeleteAnchorPoint(int anchorIndex);
    // An anchor drags its controls; a control keeps the opposite control of its anchor on one
    // line through the anchor. Controls do not move while automatic controls are on.
    void MovePoint(int i, engine::Vector3 position);

    // Points 3i, 3i+1, 3i+2 and LoopIndex(3i+3).
    std::vector<engine::Vector3> GetPointsInSegment(int i) const;
    // Samples one spacing apart along the curve, from point 0; the end anchor is not appended
    // unless it falls on a spacing mark. A spacing or resolution <= 0 or not finite, or a
    // point that is not finite, gives point 0 only (with an error); an empty curve nothing.
    std::vector<engine::Vector3> CalculateEvenlySpacedPoints(float spacing,
                                                             float resolution = SEGMENT_DEFAULT_RESOLUTION) const;
    std::vector<engine::Vector3> CalculateEvenlySpacedPointsInSegment(int segmentIndex) const;

    // (i + count) mod count, for i from -count upward.
    int LoopIndex(int i) const;

    void AutoSetAnchorControlPoints(int anchorIndex);
    void AutoSetStartAndEndControls();
    void AutoSetAllControlPoints();
    // The controls of the anchor before the updated one and of the updated one (not of the one
    // after it), then the open ends.
    void AutoSetAllAffectedControlPoints(int updatedAnchorIndex);

private:
    // Negative indices become out of range for at().
    static std::size_t Index(int i) { return i < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(i); }
    engine::Vector3& P(int i) { return m_Points.at(Index(i)); }
    const engine::Vector3& P(int i) const { return m_Points.at(Index(i)); }
    bool ContainsOrClosed(int i) const { return (i >= 0 && i < NumPoints()) || m_IsClosed; }
};

}  // namespace Corvane
