/*
 * Edits and samples one interleaved list of anchors and controls. Adding, splitting, moving and
 * closing change the list first and then, with automatic controls on, recompute controls from the
 * neighbouring anchors. Neighbour indices that may run past an end are tested with
 * ContainsOrClosed and wrapped with LoopIndex, so a closed curve continues round while an open one
 * skips them. Sampling checks its input, then walks the segments in order.
 */
#include "Corvane/Modules/BezierCurve/BezierCurve.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "Corvane/Modules/BezierCurve/Bezier.h"
#include "Corvane/Modules/Core/Debug.h"
#include "engine/math/Mathf.h"

namespace Corvane {

using engine::Mathf;
using engine::Vector3;

namespace {

// Walks one segment in steps of t, dropping a sample wherever the travelled distance reaches the
// spacing; previous and carried run on into the next segment.
void WalkSegment(const std::vector<Vector3>& p, float spacing, float resolution, Vector3& previous, float& carried,
                 std::vector<Vector3>& out) {
    // The length is estimated as the chord plus half the control polygon. The default curve gives
    // 2 + 2.83 / 2 = 3.41, which at resolution 10 rounds up to 35 divisions.
    const float net = Vector3::Distance(p[0], p[1]) + Vector3::Distance(p[1], p[2]) + Vector3::Distance(p[2], p[3]);
    const float estimate = Vector3::Distance(p[0], p[3]) + net / 2.0f;
    int divisions = Mathf::CeilToInt(estimate * resolution);
    // A segment of coincident points has no length to divide.
    if (divisions < 1) divisions = 1;
    const float step = 1.0f / static_cast<float>(divisions);
    float t = 0.0f;
    do {
        t += step;
        const Vector3 point = Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], t);
        carried += Vector3::Distance(previous, point);
        // One step can cross several marks. With spacing 0.1 and carried 0.25, the first sample
        // lies 0.15 back from point and the second 0.05 back, leaving 0.05 carried into the next
        // step.
        while (carried >= spacing) {
            const float overshoot = carried - spacing;
            const Vector3 sample = point + (previous - point).normalized() * overshoot;
            out.push_back(sample);
            carried = overshoot;
            previous = sample;
        }
        // The next step measures from the curve point, not from the last sample; the stretch
        // between them is already in carried.
        previous = point;
    } while (t <= 1.0f);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A spacing that is not positive would never let the walk end.
bool CheckSampling(const std::vector<Vector3>& points, float spacing, float resolution) {
    // The comparisons are negated so that NaN, which fails every comparison, is rejected too.
    if (!(spacing > 0.0f) || !std::isfinite(spacing) || !(resolution > 0.0f) || !std::isfinite(resolution)) {
        Debug::LogErrorCat("[BezierCurve] Sampling needs a positive spacing and resolution (spacing ", spacing,
                           ", resolution ", resolution, "); only the first point is returned");
        return false;
    }
    // An infinite coordinate could make the carried distance infinite, and subtracting the spacing
    // would then never bring it below the spacing.
    for (const Vector3& p : points) {
        if (!Finite(p)) {
            Debug::LogError("[BezierCurve] A point of the curve is not finite; only the first point is returned");
            return false;
        }
    }
    return true;
}

}  // namespace

BezierCurve::BezierCurve()
    : m_Points{Vector3::left, (Vector3::left + Vector3::up) * 0.5f, (Vector3::right + Vector3::down) * 0.5f,
               Vector3::right} {}

// With 6 points, -1 gives 5 and 7 gives 1. The test for an empty list avoids a division by zero.
int BezierCurve::LoopIndex(int i) const {
    const int count = NumPoints();
    return count == 0 ? 0 : (i + count) % count;
}

void BezierCurve::SetIsClosed(bool value) {
    // Without this return, closing twice would append a second pair of controls and break the
    // layout.
    if (value == m_IsClosed) return;
    if (value) {
        const int n = NumPoints();
        // Both controls are computed before anything is appended, while n - 1 is still the last
        // anchor. An empty list throws here and leaves the curve unchanged.
        const Vector3 closingControl = P(n - 1) * 2.0f - P(n - 2);
        const Vector3 openingControl = P(0) * 2.0f - P(1);
        m_IsClosed = true;
        m_Points.push_back(closingControl);
        m_Points.push_back(openingControl);
        if (m_AutoSetControlPoints) {
            AutoSetAnchorControlPoints(0);
            // After the two additions the former last anchor sits three from the end: 4 points
            // become 6, and it stays at index 3.
            AutoSetAnchorControlPoints(NumPoints() - 3);
        }
    } else {
        m_IsClosed = false;
        m_Points.resize(m_Points.size() < 2 ? 0 : m_Points.size() - 2);
        if (m_AutoSetControlPoints) AutoSetStartAndEndControls();
    }
}

void BezierCurve::SetAutoSetControlPoints(bool value) {
    if (value == m_AutoSetControlPoints) return;
    m_AutoSetControlPoints = value;
    if (value) AutoSetAllControlPoints();
}

void BezierCurve::AddAnchorPoint(Vector3 anchorPosition) {
    if (m_IsClosed) {
        Debug::LogWarning(
            "[BezierCurve] An anchor cannot be added to a closed curve; open it first or split a segment");
        return;
    }
    const int n = NumPoints();
    // The first control mirrors the last one through the old end anchor, so the curve runs on
    // without a kink; the second lies halfway from there to the new anchor.
    const Vector3 control = P(n - 1) * 2.0f - P(n - 2);
    m_Points.push_back(control);
    m_Points.push_back((control + anchorPosition) / 2.0f);
    m_Points.push_back(anchorPosition);
    if (m_AutoSetControlPoints) AutoSetAllAffectedControlPoints(NumPoints() - 1);
}

void BezierCurve::SplitSegment(Vector3 anchorPosition, int segmentIndex) {
    if (segmentIndex < 0 || segmentIndex >= NumSegments())
        throw std::out_of_range("BezierCurve::SplitSegment: no segment " + std::to_string(segmentIndex));
    // The insertion goes between the segment's two controls. Splitting segment 0 inserts at index
    // 2, which puts the new anchor at 3; the zero vectors beside it are placeholders that the
    // calls below overwrite.
    const auto at = m_Points.begin() + (3 * segmentIndex + 2);
    m_Points.insert(at, {Vector3::zero, anchorPosition, Vector3::zero});
    if (m_AutoSetControlPoints)
        AutoSetAllAffectedControlPoints(3 * segmentIndex + 3);
    else
        AutoSetAnchorControlPoints(3 * segmentIndex + 3);
}

void BezierCurve::DeleteAnchorPoint(int anchorIndex) {
    // This test comes before the index checks, so a curve too short to shrink ignores even an
    // invalid index.
    if ((NumSegments() <= 2 && m_IsClosed) || NumSegments() <= 1) return;
    P(anchorIndex);  // range check
    if (anchorIndex % 3 != 0)
        throw std::invalid_argument("BezierCurve::DeleteAnchorPoint: point " + std::to_string(anchorIndex) +
                                    " is no anchor");
    const auto from = [this](int i) { return m_Points.begin() + i; };
    if (anchorIndex == 0) {
        // Anchor 3 is about to become point 0. The control leading into it, point 2, would be
        // erased, so it moves to the end of the list, where a closed curve keeps the control
        // leading into point 0.
        if (m_IsClosed) P(NumPoints() - 1) = P(2);
        m_Points.erase(from(0), from(3));
    } else if (anchorIndex == NumPoints() - 1 && !m_IsClosed) {
        // The last anchor of an open curve goes with the two controls before it; an inner anchor
        // goes with the control on either side.
        m_Points.erase(from(anchorIndex - 2), from(anchorIndex + 1));
    } else {
        m_Points.erase(from(anchorIndex - 1), from(anchorIndex + 2));
    }
}

void BezierCurve::MovePoint(int i, Vector3 position) {
    // Taken before the point is overwritten, since the anchor's controls must shift by the same
    // amount.
    const Vector3 delta = position - P(i);
    const bool isAnchor = i % 3 == 0;
    if (!isAnchor && m_AutoSetControlPoints) return;
    P(i) = position;
    if (m_AutoSetControlPoints) {
        AutoSetAllAffectedControlPoints(i);
        return;
    }
    const int n = NumPoints();
    if (isAnchor) {
        // On a closed curve of 6 points, moving anchor 0 also shifts points 1 and 5.
        if (i + 1 < n || m_IsClosed) P(LoopIndex(i + 1)) += delta;
        if (i - 1 >= 0 || m_IsClosed) P(LoopIndex(i - 1)) += delta;
        return;
    }
    // Point 2 belongs to anchor 3 and faces point 4; point 4 belongs to the same anchor and faces
    // point 2.
    const bool nextIsAnchor = (i + 1) % 3 == 0;
    const int anchorIndex = nextIsAnchor ? i + 1 : i - 1;
    const int oppositeIndex = nextIsAnchor ? i + 2 : i - 2;
    if (!ContainsOrClosed(oppositeIndex)) return;
    const Vector3 anchor = P(LoopIndex(anchorIndex));
    Vector3& opposite = P(LoopIndex(oppositeIndex));
    // The opposite control keeps its own distance from the anchor; only its direction changes.
    const float distance = (anchor - opposite).magnitude();
    opposite = anchor + (anchor - position).normalized() * distance;
}

std::vector<Vector3> BezierCurve::GetPointsInSegment(int i) const {
    return {P(3 * i), P(3 * i + 1), P(3 * i + 2), P(LoopIndex(3 * i + 3))};
}

std::vector<Vector3> BezierCurve::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
    if (m_Points.empty()) {
        Debug::LogError("[BezierCurve] A curve without points has nothing to sample");
        return {};
    }
    std::vector<Vector3> out{P(0)};
    if (!CheckSampling(m_Points, spacing, resolution)) return out;
    // Both values live outside the loop so that the spacing continues across anchors instead of
    // restarting at each segment.
    Vector3 previous = P(0);
    float carried = 0.0f;
    for (int s = 0; s < NumSegments(); ++s)
        WalkSegment(GetPointsInSegment(s), spacing, resolution, previous, carried, out);
    return out;
}

std::vector<Vector3> BezierCurve::CalculateEvenlySpacedPointsInSegment(int segmentIndex) const {
    const std::vector<Vector3> segment = GetPointsInSegment(segmentIndex);
    std::vector<Vector3> out{segment[0]};
    if (!CheckSampling(segment, SEGMENT_DEFAULT_SPACING, SEGMENT_DEFAULT_RESOLUTION)) return out;
    Vector3 previous = segment[0];
    // Nothing is carried in from an earlier segment, so these samples need not coincide with those
    // of the whole curve.
    float carried = 0.0f;
    WalkSegment(segment, SEGMENT_DEFAULT_SPACING, SEGMENT_DEFAULT_RESOLUTION, previous, carried, out);
    return out;
}

void BezierCurve::AutoSetAnchorControlPoints(int anchorIndex) {
    const Vector3 anchor = P(anchorIndex);
    Vector3 direction = Vector3::zero;
    float distances[2] = {0.0f, 0.0f};
    const int n = NumPoints();
    if (anchorIndex - 3 >= 0 || m_IsClosed) {
        const Vector3 offset = P(LoopIndex(anchorIndex - 3)) - anchor;
        direction += offset.normalized();
        distances[0] = offset.magnitude();
    }
    if (anchorIndex + 3 < n || m_IsClosed) {
        const Vector3 offset = P(LoopIndex(anchorIndex + 3)) - anchor;
        // Subtracting the second unit vector gives a direction along the line through both
        // neighbours when they are equally far. With neighbours at x = -2 and x = 4 around an
        // anchor at 0, the direction is -1 and the distances are 2 and -4, so the controls land at
        // -1 and 2.
        direction -= offset.normalized();
        distances[1] = -offset.magnitude();
    }
    direction.Normalize();
    for (int k = 0; k < 2; ++k) {
        const int control = anchorIndex - 1 + 2 * k;
        if (ContainsOrClosed(control)) P(LoopIndex(control)) = anchor + direction * distances[k] * 0.5f;
    }
}

void BezierCurve::AutoSetStartAndEndControls() {
    if (m_IsClosed) return;
    const int n = NumPoints();
    // Runs after the inner controls are placed, because it reads them. On a single segment, n - 3
    // is 1, so the second line uses the value just written by the first.
    P(1) = (P(0) + P(2)) / 2.0f;
    P(n - 2) = (P(n - 1) + P(n - 3)) / 2.0f;
}

void BezierCurve::AutoSetAllControlPoints() {
    for (int i = 0; i < NumPoints(); i += 3) AutoSetAnchorControlPoints(i);
    AutoSetStartAndEndControls();
}

void BezierCurve::AutoSetAllAffectedControlPoints(int updatedAnchorIndex) {
    for (int i = updatedAnchorIndex - 3; i <= updatedAnchorIndex; i += 3)
        if (ContainsOrClosed(i)) AutoSetAnchorControlPoints(LoopIndex(i));
    AutoSetStartAndEndControls();
}

}  // namespace Corvane
