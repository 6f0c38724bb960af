#pragma once
// Triangle meshes: vertex streams, 32-bit indices split into submeshes, bounds.
//
// - Front faces wind clockwise as seen from outside (left-handed world): for a triangle a, b, c
//   the outward normal follows Cross(b - a, c - a).
// - Optional streams (normals, tangents, uv, uv2, colours) are empty or exactly one entry per
//   vertex; setting one of another length is an error and changes nothing. Reading colours of a
//   mesh without them gives an empty list (renderers then use white).
// - Setting vertices to a different count clears the other streams and the triangles, as the
//   engine does; setting triangles checks every index against the vertex count.
// - Bounds are recalculated when triangles are set (and by RecalculateBounds).
// - `revision` moves on with every change (bounds included) so the device knows when to upload
//   again and kept draws when to gather again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class MeshTopology { Triangles, Lines };

struct SubMeshDescriptor {
    int indexStart = 0;
    int indexCount = 0;
    MeshTopology topology = MeshTopology::Triangles;
};

class Mesh : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}
    ~Mesh() override;

    // A deep copy (name gets no suffix; callers name clones as they wish).
    std::unique_ptr<Mesh> Clone() const;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Vector4>& tangents() const { return m_tangents; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<Vector2>& uv2() const { return m_uv2; }
    const std::vector<Color>& colors() const { return m_colors; }

    void SetVertices(std::vector<Vector3> vertices);
    bool SetNormals(std::vector<Vector3> normals);
    bool SetTangents(std::vector<Vector4> tangents);
    bool SetUVs(int channel, std::vector<Vector2> uvs);
    bool SetColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(m_subMeshes.size()); }
    // Resizes the submesh list; new ones are empty.
    void SetSubMeshCount(int count);
    const SubMeshDescriptor& GetSubMesh(int index) const;
    // All indices of all submeshes, in order.
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    // The indices of one submesh (empty for an index out of range).
    std::vector<int> GetTriangles(int submesh) const;
    std::vector<int> triangles() const;
    // Replaces submesh `submesh`'s indices (triangles: a multiple of 3). False on a bad index.
    bool SetTriangles(const std::vector<int>& triangles, int submesh = 0, bool calculateBounds = true);
    bool SetIndices(const std::vector<int>& indices, MeshTopology topology, int submesh = 0,
                    bool calculateBounds = true);
    // Everything as one submesh.
    bool SetTriangles(std::vector<std::uint32_t> triangles);
    // Replaces positions, uv, colors and one triangle submesh at once, handing the previous
    // streams back through the same arguments so that geometry refilled every frame keeps its
    // storage. Normals, tangents and uv2 are dropped. Streams of the wrong size or indices out
    // of range are refused (error) and leave the mesh as it was.
    bool ExchangeStreams(std::vector<Vector3>& vertices, std::vector<Vector2>& uv, std::vector<Color>& colors,
                         std::vector<std::uint32_t>& triangles);
    // The same exchange for geometry the engine generated itself (sizes match, every index in
    // range, `bounds` those of the vertices): the per-index checks and the bounds pass are
    // skipped, which a quad fill of thousands of particles each frame would otherwise pay.
    void ExchangeTrustedStreams(std::vector<Vector3>& vertices, std::vector<Vector2>& uv, std::vector<Color>& colors,
                                std::vector<std::uint32_t>& triangles, const Bounds& bounds);

    const Bounds& bounds() const { return m_bounds; }
    void SetBounds(const Bounds& b);

    // Area-weighted smooth normals from the triangles (vertices are not welded).
    void RecalculateNormals();
    void RecalculateBounds();
    // Tangents from uv (w = handedness); needs normals and uv.
    void RecalculateTangents();
    // Empties every stream and submesh.
    void Clear();

    // Marks the geometry changed after editing in place through the mutable accessors.
    void MarkChanged() { Edited(); }
    std::uint64_t revision() const { return m_revision; }
    bool isReadable() const { return true; }

private:
    // Every edit but the trusted exchange also tells kept render lists (see RenderNodes.h).
    void Edited();

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector4> m_tangents;
    std::vector<Vector2> m_uv;
    std::vector<Vector2> m_uv2;
    std::vector<Color> m_colors;
    std::vector<std::uint32_t> m_indices;
    std::vector<SubMeshDescriptor> m_subMeshes;
    Bounds m_bounds;
    std::uint64_t m_revision = 1;
};

}  // namespace engine
