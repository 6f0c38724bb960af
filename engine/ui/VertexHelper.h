#pragma once
// The geometry a graphic builds: vertices (position in the graphic's local space, colour, uv)
// and triangles, in parts that each draw with one texture (a text with inline sprites has a part
// for its glyph atlas and one for the sprite sheet). Vertices and triangles go into the current
// part; BeginPart starts another.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Texture;

struct UIVertex {
    Vector3 position;
    Color color = Color::white;
    Vector2 uv0;

    static UIVertex Make(Vector3 position, Color color, Vector2 uv) {
        UIVertex v;
        v.position = position;
        v.color = color;
        v.uv0 = uv;
        return v;
    }
};

class VertexHelper {
public:
    struct Part {
        Texture* texture = nullptr;  // nullptr: the graphic's main texture
        std::vector<UIVertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    VertexHelper() { m_parts.emplace_back(); }

    void Clear();
    // The current part.
    int currentVertCount() const { return static_cast<int>(m_parts.back().vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_parts.back().indices.size()); }
    void AddVert(const UIVertex& v) { m_parts.back().vertices.push_back(v); }
    void AddVert(Vector3 position, Color color, Vector2 uv) { AddVert(UIVertex::Make(position, color, uv)); }
    void AddTriangle(int a, int b, int c);
    // Four corners in order around the quad; two triangles (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    void PopulateUIVertex(UIVertex& v, int index) const;
    void SetUIVertex(const UIVertex& v, int index);

    // Triangle lists (three vertices per triangle) of one part, for effects that copy geometry.
    void GetUIVertexStream(std::vector<UIVertex>& stream, int part = -1) const;
    void SetUIVertexStream(const std::vector<UIVertex>& stream, int part = -1);
    // Adds a triangle list to the current part.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    // Starts a part drawn with texture (an empty current part is reused).
    void BeginPart(Texture* texture);
    int partCount() const { return static_cast<int>(m_parts.size()); }
    const std::vector<Part>& parts() const { return m_parts; }
    std::vector<Part>& parts() { return m_parts; }
    int vertexCount() const;

private:
    Part& PartAt(int index) { return index < 0 ? m_parts.back() : m_parts[static_cast<std::size_t>(index)]; }
    const Part& PartAt(int index) const {
        return index < 0 ? m_parts.back() : m_parts[static_cast<std::size_t>(index)];
    }

    std::vector<Part> m_parts;
};

}  // namespace engine
