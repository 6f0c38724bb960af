#pragma once
// The six planes of a camera's view volume, for culling renderers by their world bounds.
//
// Built from a world-to-clip matrix (projection * view, GL clip space), so perspective,
// orthographic and overridden projections all give their own volume. The test is conservative:
// a box that touches the volume, lies on a plane within a small tolerance, or has bounds that are
// not finite counts as inside, so culling never drops something the device would draw.
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Frustum {
public:
    // Takes everything in (a volume that culls nothing).
    Frustum();
    explicit Frustum(const Matrix4x4& worldToClip);

    // A box by its centre and half sizes.
    bool Intersects(Vector3 center, Vector3 extents) const;
    bool Intersects(const Bounds& b) const { return Intersects(b.center, b.extents); }
    enum class Side { Outside, Crossing, Inside };
    // Inside: the whole box is in the volume (with the same tolerance, the other way).
    Side Classify(Vector3 center, Vector3 extents) const;

private:
    // Plane i is inside where x[i] * px + y[i] * py + z[i] * pz + d[i] >= 0, with a unit normal;
    // ax..az hold the normal's absolute values and slack the tolerance of the plane.
    alignas(32) float m_x[8], m_y[8], m_z[8], m_d[8], m_ax[8], m_ay[8], m_az[8], m_slack[8];
};

}  // namespace engine
