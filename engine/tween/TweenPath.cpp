/*
 * Turns a list of points into a path that can be sampled by distance. The constructor walks the
 * whole path once and stores the running length at each sample. PointAt then searches that table
 * for the wanted distance, converts the sample found into a segment and a parameter, and lets
 * Evaluate compute the point. Evaluate gets its points through Control, which also supplies those
 * beyond the ends.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, bool closed, int resolution)
    : m_points(std::move(points)), m_type(type), m_closed(closed && m_points.size() > 2) {
    const int count = static_cast<int>(m_points.size());
    // Four points give three segments when open and four when closed. With two points or fewer a
    // closed path is treated as open.
    m_segments = count < 2 ? 0 : (m_closed ? count : count - 1);
    m_resolution = m_type == PathType::Linear ? 1 : std::max(1, resolution);
    const int samples = m_segments * m_resolution;
    // The extra entry is the 0 at the start, so the table is never empty and back() is valid even
    // without points.
    m_cumulative.assign(static_cast<std::size_t>(samples) + 1, 0.0f);
    Vector3 previous = m_points.empty() ? Vector3::zero : m_points[0];
    for (int i = 1; i <= samples; ++i) {
        // Sample i ends a step inside its segment: with resolution 10, i = 10 gives segment 0 at u
        // = 1, and i = 11 gives segment 1 at u = 0.1.
        const Vector3 p = Evaluate((i - 1) / m_resolution,
                                   static_cast<float>((i - 1) % m_resolution + 1) / static_cast<float>(m_resolution));
        m_cumulative[static_cast<std::size_t>(i)] =
            m_cumulative[static_cast<std::size_t>(i) - 1] + Vector3::Distance(previous, p);
        previous = p;
    }
    m_length = m_cumulative.back();
}

Vector3 TweenPath::Control(int index) const {
    const int count = static_cast<int>(m_points.size());
    // The second modulo handles negative indices: with four points, -1 becomes 3.
    if (m_closed) return m_points[static_cast<std::size_t>(((index % count) + count) % count)];
    const auto last = static_cast<std::size_t>(count) - 1;
    // Needs at least two points, which holds because Evaluate is only reached when there are
    // segments.
    if (index < 0) return m_points[0] * 2.0f - m_points[1];
    if (index >= count) return m_points[last] * 2.0f - m_points[last - 1];
    return m_points[static_cast<std::size_t>(index)];
}

Vector3 TweenPath::Evaluate(int segment, float u) const {
    const Vector3 p1 = Control(segment);
    const Vector3 p2 = Control(segment + 1);
    if (m_type == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
    const Vector3 p0 = Control(segment - 1);
    const Vector3 p3 = Control(segment + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0 this reduces to p1 and at u = 1 to p2, so neighbouring segments join at the points.
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vector3 TweenPath::PointAt(float fraction) const {
    if (m_points.empty()) return Vector3::zero;
    if (m_segments == 0) return m_points[0];
    fraction = Mathf::Clamp01(fraction);
    if (fraction >= 1.0f) return m_closed ? m_points[0] : m_points.back();
    // All points coincide, so there is no distance to search for.
    if (m_length <= 0.0f) return m_points[0];
    const float distance = fraction * m_length;
    // The sample span holding that distance, then the curve parameter inside it.
    const auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), distance);
    // upper_bound finds the first entry beyond the distance, and the one before it starts the
    // span. With lengths 0, 3, 7 and distance 5 that is sample 1, and within is (5 - 3) / 4 = 0.5.
    // The clamp keeps sample + 1 inside the table.
    const int sample =
        std::clamp(static_cast<int>(it - m_cumulative.begin()) - 1, 0, static_cast<int>(m_cumulative.size()) - 2);
    const float a = m_cumulative[static_cast<std::size_t>(sample)];
    const float b = m_cumulative[static_cast<std::size_t>(sample) + 1];
    const float within = b > a ? (distance - a) / (b - a) : 0.0f;
    const int segment = sample / m_resolution;
    const float u = (static_cast<float>(sample % m_resolution) + within) / static_cast<float>(m_resolution);
    return Evaluate(segment, u);
}

}  // namespace engine
