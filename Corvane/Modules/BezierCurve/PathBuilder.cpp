/*
 * Flattens the points of the gathered child paths into one list, reduces that list to a single
 * chain and writes the chain straight into the built path's curve. Gathering and building are
 * separate calls: BuildPath works on whatever m_Paths holds, so GetEveryChildrenPaths has to run
 * again before changed children count. Every refusal returns before the curve is touched.
 */
#include "Corvane/Modules/BezierCurve/PathBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Corvane {

using engine::Vector3;

namespace {

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Drops the first element exactly equal to value (none when there is none).
void RemoveValue(std::vector<Vector3>& list, Vector3 value) {
    const auto it = std::find_if(list.begin(), list.end(), [value](Vector3 p) { return Same(p, value); });
    if (it != list.end()) list.erase(it);
}

// Works on its own shrinking copy and removes by value, so among equal points the earliest goes.
// The checked at() matters: its std::out_of_range is how BuildPath learns that a list cannot be
// stitched. With distinct points, k children of four points give 3k + 1 points: 7 for two, 10 for
// three.
std::vector<Vector3> Stitch(std::vector<Vector3> points) {
    const std::size_t n = points.size();
    const Vector3 first = points.at(0), second = points.at(1), beforeLast = points.at(n - 2), last = points.at(n - 1);
    // Each index is read from the list as the call before left it, so the order counts. For
    // a0..a3, b0..b3 the four calls take b3, b1, a0 and a2, leaving a1, a3, b0, b2.
    RemoveValue(points, points.at(points.size() - 1));
    RemoveValue(points, points.at(points.size() - 2));
    RemoveValue(points, points.at(0));
    RemoveValue(points, points.at(1));

    std::vector<Vector3> midpoints;
    // The list shrinks by two per join while j moves on by two. With three children, j = 0 pairs
    // a1 with b0 and j = 2 then pairs b2 with c0.
    for (std::size_t j = 0; j < points.size(); ++j) {
        if (j % 2 != 0) continue;
        const Vector3 a = points.at(j), b = points.at(j + 2);
        midpoints.push_back((a + b) / 2.0f);
        RemoveValue(points, b);
        RemoveValue(points, a);
    }

    std::vector<Vector3> built{first, second};
    while (!midpoints.empty()) {
        const Vector3 m = midpoints.at(0), p0 = points.at(0), p1 = points.at(1);
        built.push_back(m);
        built.push_back(p0);
        built.push_back(p1);
        RemoveValue(midpoints, m);
        RemoveValue(points, p0);
        RemoveValue(points, points.at(0));
    }
    built.push_back(beforeLast);
    built.push_back(last);
    return built;
}

}  // namespace

void PathBuilder::GetEveryChildrenPaths() {
    m_Paths.clear();
    for (engine::Transform* child : transform()->children())
        if (BezierPath* path = child->gameObject()->GetComponentInChildren<BezierPath>()) m_Paths.emplace_back(path);
}

bool PathBuilder::BuildPath() {
    BezierPath* built = m_BuiltPath.Get();
    if (!built) {
        Debug::LogWarning("[PathBuilder] No path to build into", this);
        return false;
    }
    const engine::Quaternion builderRotation = transform()->rotation();
    std::vector<Vector3> points;
    for (const auto& handle : m_Paths) {
        const BezierPath* path = handle.Get();
        if (!path) continue;
        const engine::Matrix4x4& toWorld = path->transform()->localToWorldMatrix();
        const std::vector<Vector3>& stored = path->Curve().Points();
        for (std::size_t k = 0; k < stored.size(); ++k) {
            if (path->UseWorldSpace())
                points.push_back(stored[k]);
            else if (k % 2 == 1)
                points.push_back(toWorld.MultiplyPoint3x4(stored[k]));
            else
                points.push_back(toWorld.MultiplyPoint3x4(builderRotation * stored[k]));
        }
    }
    if (points.size() < 8 || points.size() % 4 != 0) {
        Debug::LogWarningCat("[PathBuilder] The child paths hold ", static_cast<int>(points.size()),
                             " points; stitching needs a multiple of 4, at least 8 (one-segment children). "
                             "The built path is kept as it was");
        return false;
    }
    try {
        // The assignment happens only after Stitch has returned, so a throw leaves m_Points whole.
        built->Curve().m_Points = Stitch(std::move(points));
    } catch (const std::out_of_range&) {
        Debug::LogWarning("[PathBuilder] The child paths could not be stitched; the built path is kept as it was",
                          this);
        return false;
    }
    // m_Points was written directly, so the line's positions have to be refreshed here.
    built->Renderer().UpdatePoints();
    return true;
}

}  // namespace Corvane
