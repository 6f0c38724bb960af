/*
 * Collects the vertices and triangles of one graphic in parts, and hands a part out or takes it
 * back as a flat triangle list. Additions go to the last part, and indices count from that part's
 * first vertex. The constructor and Clear leave one empty part, which the other methods rely on
 * when they reach for the last one.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

// Shrinks to the first part and empties it, so its vectors keep their capacity for the next build.
void VertexHelper::Clear() {
    m_parts.resize(1);
    m_parts[0].texture = nullptr;
    m_parts[0].vertices.clear();
    m_parts[0].indices.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    auto& idx = m_parts.back().indices;
    idx.push_back(static_cast<std::uint32_t>(a));
    idx.push_back(static_cast<std::uint32_t>(b));
    idx.push_back(static_cast<std::uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int start = currentVertCount();
    for (const UIVertex& v : quad) AddVert(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

// An index outside the current part leaves v as it was.
void VertexHelper::PopulateUIVertex(UIVertex& v, int index) const {
    const auto& verts = m_parts.back().vertices;
    if (index >= 0 && index < static_cast<int>(verts.size())) v = verts[static_cast<std::size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int index) {
    auto& verts = m_parts.back().vertices;
    if (index >= 0 && index < static_cast<int>(verts.size())) verts[static_cast<std::size_t>(index)] = v;
}

// Shared vertices are written out once per use: a quad's 4 vertices and 6 indices become 6 stream
// vertices.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream, int part) const {
    const Part& p = PartAt(part);
    stream.clear();
    stream.reserve(p.indices.size());
    for (std::uint32_t i : p.indices)
        if (i < p.vertices.size()) stream.push_back(p.vertices[i]);
}

void VertexHelper::SetUIVertexStream(const std::vector<UIVertex>& stream, int part) {
    Part& p = PartAt(part);
    p.vertices = stream;
    // Indices cover whole triangles only: 7 vertices give 6 indices, and the seventh vertex stays
    // undrawn.
    p.indices.resize(stream.size() - stream.size() % 3);
    for (std::size_t i = 0; i < p.indices.size(); ++i) p.indices[i] = static_cast<std::uint32_t>(i);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const int start = currentVertCount();
    for (const UIVertex& v : stream) AddVert(v);
    for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
        const int b = start + static_cast<int>(i);
        AddTriangle(b, b + 1, b + 2);
    }
}

void VertexHelper::BeginPart(Texture* texture) {
    Part& last = m_parts.back();
    if (last.vertices.empty() && last.indices.empty()) {
        last.texture = texture;
        return;
    }
    m_parts.emplace_back();
    m_parts.back().texture = texture;
}

int VertexHelper::vertexCount() const {
    int n = 0;
    for (const Part& p : m_parts) n += static_cast<int>(p.vertices.size());
    return n;
}

}  // namespace engine
