/*
 * Edits vertex streams and one shared index list that submeshes divide into consecutive ranges.
 * Setters that can refuse their input check it before changing anything, so a false return leaves
 * the mesh untouched. Vertices come first, because stream lengths and indices are checked against
 * the current vertex count; normals and uv must be in place before tangents are computed. Most
 * edits end in Edited, which raises the revision and calls MeshEdited, while the stream exchange
 * raises the revision alone.
 */
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderNodes.h"

namespace engine {
namespace {

template <class T>
bool CheckStream(const char* what, const std::vector<T>& stream, std::size_t vertexCount, const std::string& mesh) {
    // An empty stream passes, which is how a caller removes an optional stream.
    if (stream.empty() || stream.size() == vertexCount) return true;
    Log::Error(std::string("Mesh.") + what + ": " + std::to_string(stream.size()) + " values for " +
               std::to_string(vertexCount) + " vertices in mesh '" + mesh + "'");
    return false;
}

// An empty list passes. With 4 vertices the highest index allowed is 3.
bool CheckIndices(const std::vector<std::uint32_t>& triangles, std::size_t vertexCount, const std::string& mesh) {
    for (std::uint32_t i : triangles)
        if (i >= vertexCount) {
            Log::Error("Mesh.SetTriangles: index " + std::to_string(i) + " is out of bounds in mesh '" + mesh + "'");
            return false;
        }
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh.SetTriangles: index count is not a multiple of 3 in mesh '" + mesh + "'");
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Mesh> Mesh::Clone() const {
    // Fields are copied directly, without the setters' checks, since the source already passed
    // them. The copy counts its own revisions from 1.
    auto m = std::make_unique<Mesh>(m_name);
    m->m_vertices = m_vertices;
    m->m_normals = m_normals;
    m->m_tangents = m_tangents;
    m->m_uv = m_uv;
    m->m_uv2 = m_uv2;
    m->m_colors = m_colors;
    m->m_indices = m_indices;
    m->m_subMeshes = m_subMeshes;
    m->m_bounds = m_bounds;
    return m;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // With an equal count the streams and triangles are kept, so moving vertices is cheap. With
    // another count the streams go, but triangles stay if they still fit: growing from 4 to 6
    // vertices keeps them, while shrinking from 6 to 4 with an index of 5 drops them all. The
    // submesh count stays the same either way, and bounds are not touched.
    if (vertices.size() != m_vertices.size()) {
        m_normals.clear();
        m_tangents.clear();
        m_uv.clear();
        m_uv2.clear();
        m_colors.clear();
        // Indices may point past the new end: drop them rather than keep a broken mesh.
        bool fits = true;
        for (std::uint32_t i : m_indices) fits = fits && i < vertices.size();
        if (!fits) {
            m_indices.clear();
            for (auto& s : m_subMeshes) s.indexStart = s.indexCount = 0;
        }
    }
    m_vertices = std::move(vertices);
    Edited();
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!CheckStream("normals", normals, m_vertices.size(), m_name)) return false;
    m_normals = std::move(normals);
    Edited();
    return true;
}

bool Mesh::SetTangents(std::vector<Vector4> tangents) {
    if (!CheckStream("tangents", tangents, m_vertices.size(), m_name)) return false;
    m_tangents = std::move(tangents);
    Edited();
    return true;
}

bool Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (channel != 0 && channel != 1) {
        Log::Error("Mesh.SetUVs: channel " + std::to_string(channel) + " is not supported (0 and 1 are)");
        return false;
    }
    if (!CheckStream("uv", uvs, m_vertices.size(), m_name)) return false;
    (channel == 0 ? m_uv : m_uv2) = std::move(uvs);
    Edited();
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!CheckStream("colors", colors, m_vertices.size(), m_name)) return false;
    m_colors = std::move(colors);
    Edited();
    return true;
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 0) count = 0;
    if (count < subMeshCount()) {
        // Dropped submeshes take their indices with them.
        int keep = 0;
        // Ranges are consecutive, so the end of the last kept submesh is the new length. For
        // submeshes of 6, 3 and 9 indices cut to two, keep ends as 6 + 3 = 9. A count of 0 keeps
        // nothing.
        for (int i = 0; i < count; ++i) keep = m_subMeshes[i].indexStart + m_subMeshes[i].indexCount;
        m_indices.resize(static_cast<std::size_t>(keep));
    }
    const int end = static_cast<int>(m_indices.size());
    // New submeshes start at the end of the index list, so filling one later inserts after all
    // existing indices.
    m_subMeshes.resize(static_cast<std::size_t>(count), SubMeshDescriptor{end, 0, MeshTopology::Triangles});
    Edited();
}

const SubMeshDescriptor& Mesh::GetSubMesh(int index) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const SubMeshDescriptor empty;
    if (index < 0 || index >= subMeshCount()) return empty;
    return m_subMeshes[static_cast<std::size_t>(index)];
}

std::vector<int> Mesh::GetTriangles(int submesh) const {
    std::vector<int> out;
    if (submesh < 0 || submesh >= subMeshCount()) return out;
    const SubMeshDescriptor& s = m_subMeshes[static_cast<std::size_t>(submesh)];
    out.reserve(static_cast<std::size_t>(s.indexCount));
    for (int i = 0; i < s.indexCount; ++i)
        out.push_back(static_cast<int>(m_indices[static_cast<std::size_t>(s.indexStart + i)]));
    return out;
}

// Line submeshes are left out, so the result can be shorter than indices().
std::vector<int> Mesh::triangles() const {
    std::vector<int> out;
    for (int s = 0; s < subMeshCount(); ++s)
        if (m_subMeshes[static_cast<std::size_t>(s)].topology == MeshTopology::Triangles) {
            auto t = GetTriangles(s);
            out.insert(out.end(), t.begin(), t.end());
        }
    return out;
}

bool Mesh::SetTriangles(const std::vector<int>& triangles, int submesh, bool calculateBounds) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh.SetTriangles: " + std::to_string(triangles.size()) +
                   " indices is not a multiple of 3 in mesh '" + m_name + "'");
        return false;
    }
    return SetIndices(triangles, MeshTopology::Triangles, submesh, calculateBounds);
}

bool Mesh::SetIndices(const std::vector<int>& indices, MeshTopology topology, int submesh, bool calculateBounds) {
    if (submesh < 0) {
        Log::Error("Mesh.SetIndices: negative submesh index");
        return false;
    }
    // All indices are checked before the submesh list grows. The negative test comes first because
    // a cast of -1 to size_t would give a huge value.
    for (int i : indices)
        if (i < 0 || static_cast<std::size_t>(i) >= m_vertices.size()) {
            Log::Error("Mesh.SetIndices: index " + std::to_string(i) + " is out of bounds (" +
                       std::to_string(m_vertices.size()) + " vertices) in mesh '" + m_name + "'");
            return false;
        }
    // Setting submesh 3 of a mesh that has one also creates submeshes 1 and 2, both empty. This
    // must precede the reference below, which a resize could leave dangling.
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);

    SubMeshDescriptor& s = m_subMeshes[static_cast<std::size_t>(submesh)];
    const auto first = m_indices.begin() + s.indexStart;
    m_indices.erase(first, first + s.indexCount);
    // The position is worked out again because erase invalidated the iterator first.
    m_indices.insert(m_indices.begin() + s.indexStart, indices.begin(), indices.end());
    // Taken before indexCount is overwritten, and signed because the range may shrink. If submesh
    // 0 goes from 6 to 12 indices, delta is 6 and a submesh that started at 6 now starts at 12,
    // which keeps the ranges consecutive.
    const int delta = static_cast<int>(indices.size()) - s.indexCount;
    s.indexCount = static_cast<int>(indices.size());
    s.topology = topology;
    for (std::size_t k = static_cast<std::size_t>(submesh) + 1; k < m_subMeshes.size(); ++k)
        m_subMeshes[k].indexStart += delta;
    if (calculateBounds) RecalculateBounds();
    Edited();
    return true;
}

bool Mesh::ExchangeStreams(std::vector<Vector3>& vertices, std::vector<Vector2>& uv, std::vector<Color>& colors,
                           std::vector<std::uint32_t>& triangles) {
    // Everything is measured against the incoming vertices, not the current ones, since the two
    // are about to trade places.
    if (!CheckStream("uv", uv, vertices.size(), m_name) || !CheckStream("colors", colors, vertices.size(), m_name))
        return false;
    if (!CheckIndices(triangles, vertices.size(), m_name)) return false;
    Bounds bounds;
    // With no vertices there is no first element to start from, and the default bounds are passed
    // on.
    if (!vertices.empty()) {
        Vector3 lo = vertices[0], hi = vertices[0];
        for (const Vector3& v : vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds.SetMinMax(lo, hi);
    }
    ExchangeTrustedStreams(vertices, uv, colors, triangles, bounds);
    return true;
}

// Swapping leaves the caller's vectors with the old contents and their storage, so a caller that
// refills them must clear or overwrite them first. Nothing is checked here: a bad index would stay
// in the mesh and be used by later reads such as RecalculateNormals.
void Mesh::ExchangeTrustedStreams(std::vector<Vector3>& vertices, std::vector<Vector2>& uv, std::vector<Color>& colors,
                                  std::vector<std::uint32_t>& triangles, const Bounds& bounds) {
    m_vertices.swap(vertices);
    m_uv.swap(uv);
    m_colors.swap(colors);
    m_indices.swap(triangles);
    m_normals.clear();
    m_tangents.clear();
    m_uv2.clear();
    m_subMeshes.assign(1, SubMeshDescriptor{0, static_cast<int>(m_indices.size()), MeshTopology::Triangles});
    m_bounds = bounds;
    ++m_revision;
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    if (!CheckIndices(triangles, m_vertices.size(), m_name)) return false;
    m_indices = std::move(triangles);
    m_subMeshes.assign(1, SubMeshDescriptor{0, static_cast<int>(m_indices.size()), MeshTopology::Triangles});
    RecalculateBounds();
    Edited();
    return true;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = m_vertices[0], hi = m_vertices[0];
    for (const Vector3& v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(m_vertices.size());
    for (const SubMeshDescriptor& s : m_subMeshes) {
        if (s.topology != MeshTopology::Triangles) continue;
        // The bound skips an incomplete last triangle, which SetIndices lets through: with 7
        // indices, i takes 0 and 3, and index 6 is ignored.
        for (int i = 0; i + 2 < s.indexCount; i += 3) {
            const std::uint32_t a = m_indices[static_cast<std::size_t>(s.indexStart + i)];
            const std::uint32_t b = m_indices[static_cast<std::size_t>(s.indexStart + i + 1)];
            const std::uint32_t c = m_indices[static_cast<std::size_t>(s.indexStart + i + 2)];
            // Unnormalised: longer for larger triangles, which weights the average by area.
            const Vector3 face = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    }
    // Scaling to unit length waits until all faces are summed; doing it earlier would lose the
    // area weights.
    for (Vector3& v : n) v = v.normalized();
    m_normals = std::move(n);
    Edited();
}

void Mesh::RecalculateTangents() {
    if (m_normals.size() != m_vertices.size() || m_uv.size() != m_vertices.size()) {
        Log::Error("Mesh.RecalculateTangents: mesh '" + m_name + "' needs normals and uv");
        return;
    }
    std::vector<Vector3> tan(m_vertices.size()), bitan(m_vertices.size());
    for (const SubMeshDescriptor& s : m_subMeshes) {
        if (s.topology != MeshTopology::Triangles) continue;
        for (int i = 0; i + 2 < s.indexCount; i += 3) {
            const std::uint32_t a = m_indices[static_cast<std::size_t>(s.indexStart + i)];
            const std::uint32_t b = m_indices[static_cast<std::size_t>(s.indexStart + i + 1)];
            const std::uint32_t c = m_indices[static_cast<std::size_t>(s.indexStart + i + 2)];
            const Vector3 e1 = m_vertices[b] - m_vertices[a], e2 = m_vertices[c] - m_vertices[a];
            const Vector2 d1 = m_uv[b] - m_uv[a], d2 = m_uv[c] - m_uv[a];
            // Solves e1 = d1.x * t + d1.y * bt and e2 = d2.x * t + d2.y * bt for t and bt, the
            // directions in which u and v grow. With d1 = (1, 0) and d2 = (0, 1), det is 1, t is
            // e1 and bt is e2. With u mirrored, d1 = (-1, 0), det is -1 and t becomes -e1.
            const float det = d1.x * d2.y - d2.x * d1.y;
            // Triangles whose uvs fall on one point or line have no such directions, and 1 / det
            // would blow up.
            if (Mathf::Abs(det) < 1e-12f) continue;
            const float r = 1.0f / det;
            const Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
            const Vector3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (std::uint32_t v : {a, b, c}) {
                tan[v] += t;
                bitan[v] += bt;
            }
        }
    }
    m_tangents.resize(m_vertices.size());
    for (std::size_t v = 0; v < m_vertices.size(); ++v) {
        Vector3 n = m_normals[v];
        Vector3 t = tan[v];
        Vector3::OrthoNormalize(n, t);
        // Cross(n, t) gives the bitangent only up to its sign. Mirrored uvs make it point against
        // the summed bitangent, and w = -1 records that so a shader can flip it back. A zero sum
        // gives 1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), bitan[v]) < 0.0f ? -1.0f : 1.0f;
        m_tangents[v] = Vector4(t.x, t.y, t.z, w);
    }
    Edited();
}

// The name stays, and the revision goes on counting instead of starting over, so the emptied mesh
// still shows as changed.
void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_tangents.clear();
    m_uv.clear();
    m_uv2.clear();
    m_colors.clear();
    m_indices.clear();
    m_subMeshes.clear();
    m_bounds = Bounds();
    Edited();
}

// Destruction uses DrawSourcesChanged, as materials do, where an edit uses MeshEdited.
Mesh::~Mesh() { DrawSourcesChanged(); }

void Mesh::Edited() {
    ++m_revision;
    MeshEdited();
}

void Mesh::SetBounds(const Bounds& b) {
    m_bounds = b;
    Edited();
}

}  // namespace engine
