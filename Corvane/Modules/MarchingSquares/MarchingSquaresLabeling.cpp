/*
 * Finds the connected regions of solid vertices by flood fill and keeps two views of the result: a
 * label per vertex and, per label, the list of its vertices with their bounds. Initialize sizes
 * the label map from the map dimensions and has to run before UpdateGrid, which resets and refills
 * both views; GetLabel and GetDebugString then read the map.
 */
#include "Corvane/Modules/MarchingSquares/MarchingSquaresLabeling.h"

#include <algorithm>
#include <deque>

#include "Corvane/Modules/MarchingSquares/MarchingSquaresGrid.h"

namespace Corvane {

void MarchingSquaresLabeling::LabelData::AddVertex(engine::Vector2Int v) {
    m_vertices.push_back(v);
    m_MinX = std::min(m_MinX, static_cast<float>(v.x));
    m_MinY = std::min(m_MinY, static_cast<float>(v.y));
    m_MaxX = std::max(m_MaxX, static_cast<float>(v.x));
    m_MaxY = std::max(m_MaxY, static_cast<float>(v.y));
}

void MarchingSquaresLabeling::LabelData::Clear() {
    m_vertices.clear();
    m_MinX = m_MinY = 3.4028235e38f;
    m_MaxX = m_MaxY = -3.4028235e38f;
}

// For a region spanning x 3 to 5 in a map 10 wide, x is 2 and the width is min(7, 10) - 3 = 4, so
// the rectangle runs from 2 to 6.
engine::Rect MarchingSquaresLabeling::LabelData::GetRect() const {
    const engine::Vector2Int dims = m_Parent ? m_Parent->MapDimensions() : engine::Vector2Int();
    return engine::Rect(std::max(m_MinX - 1.0f, 0.0f), std::max(m_MinY - 1.0f, 0.0f),
                        std::min(m_MaxX + 2.0f, static_cast<float>(dims.x)) - m_MinX,
                        std::min(m_MaxY + 2.0f, static_cast<float>(dims.y)) - m_MinY);
}

void MarchingSquaresLabeling::Initialize() {
    m_labelMap.assign(static_cast<std::size_t>(m_MapDimensions.x) * static_cast<std::size_t>(m_MapDimensions.y),
                      DEFAULT_LABEL);
}

void MarchingSquaresLabeling::UpdateGrid() {
    MarchingSquaresGrid* grid = m_Grid.Get();
    if (!grid) return;
    const int dimX = m_MapDimensions.x, dimY = m_MapDimensions.y;
    std::fill(m_labelMap.begin(), m_labelMap.end(), DEFAULT_LABEL);
    // The entries are emptied but kept, so record can reuse them when the same label number comes
    // up again.
    for (auto& [label, data] : m_labelDataDictionary) data.Clear();
    const std::span<const float> values = grid->VertexMap();
    // A value map of another size cannot be indexed like the label map. By now the old labels are
    // gone, so every vertex reads DEFAULT_LABEL until a later update succeeds.
    if (values.size() != m_labelMap.size()) return;

    auto record = [&](int label, engine::Vector2Int v) {
        m_labelMap[static_cast<std::size_t>(v.x + v.y * dimX)] = label;
        auto it = m_labelDataDictionary.find(label);
        if (it == m_labelDataDictionary.end()) it = m_labelDataDictionary.emplace(label, LabelData(label, grid)).first;
        it->second.AddVertex(v);
    };
    int next = 1;
    std::deque<engine::Vector2Int> queue;
    for (int y = 0; y < dimY; ++y) {
        for (int x = 0; x < dimX; ++x) {
            const std::size_t index = static_cast<std::size_t>(x + y * dimX);
            if (MarchingSquaresGrid::GetVertexValue(values[index]) == 0) {
                m_labelMap[index] = 0;
                continue;
            }
            if (m_labelMap[index] != DEFAULT_LABEL) continue;
            // A vertex is labelled when it is queued, not when it is taken out. Otherwise two
            // neighbours could both queue it and AddVertex would store it twice.
            record(next, {x, y});
            queue.push_back({x, y});
            while (!queue.empty()) {
                const engine::Vector2Int v = queue.front();
                queue.pop_front();
                for (const engine::Vector2Int& d : FOUR_CONNECTIVITY) {
                    const engine::Vector2Int n(v.x + d.x, v.y + d.y);
                    // Must come before the index is computed: x = -1 in row 1 would otherwise give
                    // the last vertex of row 0.
                    if (n.x < 0 || n.y < 0 || n.x >= dimX || n.y >= dimY) continue;
                    const std::size_t ni = static_cast<std::size_t>(n.x + n.y * dimX);
                    // The value is tested too, because an empty vertex that the scan has not
                    // reached yet still holds DEFAULT_LABEL.
                    if (m_labelMap[ni] != DEFAULT_LABEL || MarchingSquaresGrid::GetVertexValue(values[ni]) == 0)
                        continue;
                    record(next, n);
                    queue.push_back(n);
                }
            }
            ++next;
        }
    }
}

std::string MarchingSquaresLabeling::GetDebugString(int x, int y) const {
    return "L" + std::to_string(GetLabel(x, y)) + "\n";
}

int MarchingSquaresLabeling::GetLabel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_MapDimensions.x || y >= m_MapDimensions.y || m_labelMap.empty()) return DEFAULT_LABEL;
    return m_labelMap[static_cast<std::size_t>(x + y * m_MapDimensions.x)];
}

}  // namespace Corvane
