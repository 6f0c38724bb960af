#pragma once
// Labels the 4-connected regions of solid vertices of a marching-squares grid, afresh before
// every re-mesh: empty vertices get 0, regions 1, 2, ... in scan order (rows bottom to top).
#include <map>
#include <string>
#include <vector>

#include "Corvane/Modules/MarchingSquares/MarchingSquaresComponent.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Corvane {

class MarchingSquaresLabeling : public MarchingSquaresComponent {
public:
    static constexpr int DEFAULT_LABEL = -1;
    static constexpr engine::Vector2Int FOUR_CONNECTIVITY[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};

    // The vertices of one region and their bounds.
    class LabelData {
    public:
        LabelData(int label, MarchingSquaresGrid* parent) : m_Label(label), m_Parent(parent) {}

        int Label() const { return m_Label; }
        int Count() const { return static_cast<int>(m_vertices.size()); }
        engine::Vector2 operator[](int i) const { return engine::Vector2(m_vertices.at(static_cast<std::size_t>(i))); }
        const std::vector<engine::Vector2Int>& Vertices() const { return m_vertices; }
        void AddVertex(engine::Vector2Int v);
        void Clear();
        // x = max(minX - 1, 0), y = max(minY - 1, 0), width = min(maxX + 2, dimX) - minX, height
        // likewise from minY: one vertex of margin, the size measured from the region's own minimum.
        engine::Rect GetRect() const;

        float m_MinX = 3.4028235e38f;
        float m_MinY = 3.4028235e38f;
        float m_MaxX = -3.4028235e38f;
        float m_MaxY = -3.4028235e38f;

    private:
        std::vector<engine::Vector2Int> m_vertices;
        int m_Label;
        MarchingSquaresGrid* m_Parent;
    };

    void Initialize() override;
    void UpdateGrid() override;
    // "L" + label + "\n"
    std::string GetDebugString(int x, int y) const override;

    // The vertex's label; DEFAULT_LABEL outside the lattice or before the first update.
    int GetLabel(int x, int y) const;
    // Every label seen so far (regions of the last update hold vertices; older ones are empty).
    const std::map<int, LabelData>& Labels() const { return m_labelDataDictionary; }

private:
    std::vector<int> m_labelMap;
    std::map<int, LabelData> m_labelDataDictionary;
};

}  // namespace Corvane
