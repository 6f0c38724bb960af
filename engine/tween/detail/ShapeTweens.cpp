/*
 * Moves a Vector3 along offsets, jump arcs or paths and passes each result to a setter. Startup
 * has to run before Apply, because it reads the getter and stores the start, change or path that
 * Apply works from. Snapping rounds the finished position, after arcs and loop shifts are added.
 */
#include "engine/tween/detail/ShapeTweens.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::detail {
namespace {

// Halves go to the even neighbour under the default rounding mode: 2.5 becomes 2 and 3.5 becomes
// 4.
Vector3 Snap(Vector3 v) { return Vector3(std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)); }

}  // namespace

// --- OffsetTween

float OffsetTween::Startup(std::uint32_t) {
    start = getter();
    return 0.0f;
}

void OffsetTween::Apply(float eased, int, std::uint32_t flags) {
    const int n = static_cast<int>(offsets.size());
    Vector3 offset;
    if (n > 0 && eased < 1.0f) {
        // With 4 offsets, eased 0.6 gives along 2.4, which is 0.4 of the way from offsets[1] to
        // offsets[2].
        const float along = Mathf::Clamp01(eased) * static_cast<float>(n);
        const int i = std::min(n - 1, static_cast<int>(along));
        const Vector3 from = i > 0 ? offsets[static_cast<std::size_t>(i) - 1] : Vector3::zero;
        offset = Vector3::LerpUnclamped(from, offsets[static_cast<std::size_t>(i)], along - static_cast<float>(i));
    } else if (n > 0) {
        offset = offsets.back();
    }
    Vector3 v = start + offset;
    if (flags & flag::Snapping) v = Snap(v);
    setter(v);
}

// --- JumpTween

float JumpTween::Startup(std::uint32_t flags) {
    start = getter();
    if (flags & flag::Relative) end = start + end;
    change = end - start;
    return change.magnitude();
}

void JumpTween::Apply(float eased, int loop, std::uint32_t flags) {
    const Vector3 base = loop ? start + change * static_cast<float>(loop) : start;
    Vector3 v = (eased == 1.0f && loop == 0) ? end : base + change * eased;
    // Arcs follow the eased progress, clamped so that an overshooting ease does not add a hop.
    const float hops = Mathf::Clamp01(eased) * static_cast<float>(count);
    // The fraction of the current hop is folded at its middle: with a count of 2, eased 0.125
    // gives k 0.25, u 0.5 and 0.75 of the height, and eased 0.25 gives the peak.
    float k = hops - Mathf::Floor(hops);
    if (k > 0.5f) k = 1.0f - k;
    const float u = 2.0f * k;
    v.y += height * (-u * (u - 2.0f));
    if (flags & flag::Snapping) v = Snap(v);
    setter(v);
}

bool JumpTween::Edit(ValueEdit edit, const void* value, std::type_index type, std::uint32_t flags) {
    const Edited e = EditValues<Vector3>(
        edit, value, type, flags, start, end, nullptr, [](Vector3 a, Vector3 b) { return a + b; },
        [this] { return getter(); });
    if (e == Edited::Moved) change = end - start;
    return e != Edited::No;
}

// --- PathTween

float PathTween::Startup(std::uint32_t flags) {
    const Vector3 start = getter();
    std::vector<Vector3> points;
    points.reserve(waypoints.size() + 1);
    points.push_back(start);
    for (const Vector3& w : waypoints) points.push_back((flags & flag::Relative) ? start + w : w);
    path = TweenPath(std::move(points), type, closed, resolution);
    return path.Length();
}

void PathTween::Apply(float eased, int loop, std::uint32_t flags) {
    Vector3 p = path.PointAt(eased);
    const auto& points = path.Points();
    // Each loop of an open path begins where the last one ended: with points running from x 0 to x
    // 5, loop 2 is shifted by 10.
    if (loop && points.size() > 1 && !closed) p += (points.back() - points.front()) * static_cast<float>(loop);
    if (flags & flag::Snapping) p = Snap(p);
    setter(p);
    if (!rotationSetter) return;
    Vector3 direction;
    if (lookAtPoint) {
        direction = lookPoint - p;
    } else if (lookAhead >= 0.0f) {
        // A step of zero would compare a point with itself and give no direction.
        const float step = lookAhead > 0.0f ? lookAhead : 0.0001f;
        const float t = Mathf::Clamp01(eased);
        // Near the end there is nothing ahead: keep looking along the last stretch.
        direction = t + step <= 1.0f ? path.PointAt(t + step) - path.PointAt(t)
                                     : path.PointAt(1.0f) - path.PointAt(1.0f - step);
    }
    // A direction of almost no length has no heading to build a rotation from, so the setter is
    // not called.
    if (direction.sqrMagnitude() > 1e-12f) rotationSetter(Quaternion::LookRotation(direction, up));
}

}  // namespace engine::detail
