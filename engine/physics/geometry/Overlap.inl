#pragma once
#include <algorithm>
#include <vector>

namespace engine::geometry {

template <class Shape, class Visit>
void ForEachOverlappingTriangle(const MeshInstance& mesh, const Shape& shape, Visit&& visit) {
    const Aabb world = Bounds(WorldShape(shape));
    if (!world.Overlaps(mesh.bounds)) return;
    std::vector<int> candidates;
    if (mesh.invertible) {
        mesh.mesh->Query(LocalQueryBounds(mesh, world), [&](int tri) { candidates.push_back(tri); });
        std::sort(candidates.begin(), candidates.end());
    } else {
        // A squashed mesh has no inverse to take the query into its space; test everything.
        candidates.resize(static_cast<std::size_t>(mesh.mesh->TriangleCount()));
        for (int i = 0; i < mesh.mesh->TriangleCount(); ++i) candidates[static_cast<std::size_t>(i)] = i;
    }
    for (int tri : candidates) {
        const Triangle t = mesh.WorldTriangle(tri);
        if (Overlap(t, shape) && !visit(tri, t)) return;
    }
}

}  // namespace engine::geometry
