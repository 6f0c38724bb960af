#pragma once
// A path through points, walked at constant speed: straight segments (Linear) or a Catmull-Rom
// curve through every point. Open paths extend their end tangents by mirroring the neighbour
// point; closed paths run back to the first point.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class TweenPath {
public:
    TweenPath() = default;
    // resolution: samples per segment used to measure a curve (at least 1; straight segments are
    // measured exactly).
    TweenPath(std::vector<Vector3> points, PathType type, bool closed = false, int resolution = 10);

    // The point at a fraction of the whole length (clamped to [0, 1]); the first point for an
    // empty path.
    Vector3 PointAt(float fraction) const;
    float Length() const { return m_length; }
    const std::vector<Vector3>& Points() const { return m_points; }

private:
    Vector3 Evaluate(int segment, float u) const;  // u in [0, 1] within a segment
    Vector3 Control(int index) const;

    std::vector<Vector3> m_points;
    PathType m_type = PathType::Linear;
    bool m_closed = false;
    int m_segments = 0;
    int m_resolution = 1;
    std::vector<float> m_cumulative;  // length at each sample, (segments * resolution + 1) values
    float m_length = 0.0f;
};

}  // namespace engine
