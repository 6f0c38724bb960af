#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum() {
    // Eight planes that every point is far inside of: the six of a camera and two to fill the
    // lanes of the test.
    for (int i = 0; i < 8; ++i) {
        m_x[i] = m_y[i] = m_z[i] = m_ax[i] = m_ay[i] = m_az[i] = 0.0f;
        m_d[i] = 1.0f;
        m_slack[i] = 1.0f;
    }
}

Frustum::Frustum(const Matrix4x4& m) : Frustum() {
    // A point is inside when -w <= x, y, z <= w in clip space: each plane is the last row of the
    // matrix plus or minus one of the others.
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const double sign = i % 2 == 0 ? 1.0 : -1.0;
        double p[4];
        for (int c = 0; c < 4; ++c) p[c] = static_cast<double>(m(3, c)) + sign * static_cast<double>(m(row, c));
        const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        // A plane without a direction (a degenerate matrix) culls nothing.
        if (!(length > 1e-20) || !std::isfinite(length) || !std::isfinite(p[3])) continue;
        m_x[i] = static_cast<float>(p[0] / length);
        m_y[i] = static_cast<float>(p[1] / length);
        m_z[i] = static_cast<float>(p[2] / length);
        m_d[i] = static_cast<float>(p[3] / length);
        m_ax[i] = std::abs(m_x[i]);
        m_ay[i] = std::abs(m_y[i]);
        m_az[i] = std::abs(m_z[i]);
        // Covers the rounding of planes and bounds a long way from the origin.
        m_slack[i] = 1e-3f + 1e-5f * std::abs(m_d[i]);
    }
}

bool Frustum::Intersects(Vector3 c, Vector3 e) const {
    // All eight lanes at once and no early exit: the loop compiles to a few vector operations.
    // A NaN compares false and so counts as inside.
    int outside = 0;
    for (int i = 0; i < 8; ++i) {
        const float distance = m_x[i] * c.x + m_y[i] * c.y + m_z[i] * c.z + m_d[i];
        const float reach = m_ax[i] * e.x + m_ay[i] * e.y + m_az[i] * e.z;
        // The slack grows with how far the box is from the plane's origin too.
        const float slack = m_slack[i] + 1e-5f * (std::abs(distance) + reach);
        outside |= distance + reach < -slack;
    }
    return outside == 0;
}

Frustum::Side Frustum::Classify(Vector3 c, Vector3 e) const {
    int outside = 0, crossing = 0;
    for (int i = 0; i < 8; ++i) {
        const float distance = m_x[i] * c.x + m_y[i] * c.y + m_z[i] * c.z + m_d[i];
        const float reach = m_ax[i] * e.x + m_ay[i] * e.y + m_az[i] * e.z;
        const float slack = m_slack[i] + 1e-5f * (std::abs(distance) + reach);
        outside |= distance + reach < -slack;
        // Not surely inside: NaNs land here too.
        crossing |= !(distance - reach > slack);
    }
    if (outside) return Side::Outside;
    return crossing ? Side::Crossing : Side::Inside;
}

}  // namespace engine
