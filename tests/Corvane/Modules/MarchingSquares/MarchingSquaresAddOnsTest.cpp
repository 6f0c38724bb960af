#include <string>

#include "MarchingSquaresTestSupport.h"

using namespace Corvane;
using namespace Corvane::testing;
using engine::Vector2Int;
using engine::Vector3;

namespace {

using MarchingSquaresDepthWalls = MarchingSquaresTest;
using MarchingSquaresLabels = MarchingSquaresTest;

std::size_t Walls(const MarchingSquaresGridChunk& chunk) { return chunk.m_Triangles[1].size() / 6; }

TEST_F(MarchingSquaresDepthWalls, FullCellsGetWallsOnlyOnTheBorderAndBackFacesEverywhere) {
    MarchingSquaresGrid* grid = Grid({.depth = true, .backFaces = true});
    MarchingSquaresGridChunk* low = grid->GetChunk(0, 0);
    MarchingSquaresGridChunk* high = grid->GetChunk(1, 1);
    EXPECT_EQ(low->m_SubMeshCount, 2);
    EXPECT_EQ(low->mesh()->subMeshCount(), 2);
    // Cells on the low border (column 0, row 0) and on the high one (column 9, row 9): 9 each.
    EXPECT_EQ(Walls(*low), 9u * 4u);
    EXPECT_EQ(Walls(*high), 9u * 4u);
    EXPECT_EQ(Walls(*grid->GetChunk(1, 0)), 9u * 4u);  // column 9 and row 0 meet in (9, 0)
    EXPECT_EQ(low->m_Triangles[0].size(), 25u * 2u * 3u * 2u) << "front and back quads";
    // Back faces sit one depth vector behind and face the other way.
    const auto& v = low->m_Vertices;
    const auto& t = low->m_Triangles[0];
    const std::size_t back = t.size() - 3;
    EXPECT_FLOAT_EQ(v[t[back]].z, 1.0f);
    EXPECT_GT(Vector3::Cross(v[t[back + 1]] - v[t[back]], v[t[back + 2]] - v[t[back]]).z, 0.0f);
    EXPECT_EQ(low->mesh()->GetTriangles(1).size(), low->m_Triangles[1].size());
    EXPECT_EQ(low->m_UVs.size(), v.size());
}

TEST_F(MarchingSquaresDepthWalls, InteriorFullCellHasNoWallsAndAPartialCellHasItsOwn) {
    // A 3 x 3 grid of one-cell chunks.
    MarchingSquaresGrid* cells = Grid({.size = {0.3f, 0.3f}, .chunk = 1, .depth = true});
    EXPECT_EQ(Walls(*cells->GetChunk(1, 1)), 0u);
    EXPECT_EQ(Walls(*cells->GetChunk(0, 1)), 4u);
    EXPECT_EQ(Walls(*cells->GetChunk(2, 2)), 4u);
    // One corner dug: the middle cell becomes a pentagon with its five walls.
    cells->SetVertex(2, 2, 0.0f);
    cells->UpdateGrid();
    EXPECT_EQ(Walls(*cells->GetChunk(1, 1)), 5u);
}

TEST_F(MarchingSquaresDepthWalls, HighBorderWallsAtResolutionSeven) {
    MarchingSquaresGrid* grid = Grid({.resolution = 7, .chunk = 5, .depth = true});
    ASSERT_EQ(grid->MapDimensions(), Vector2Int(8, 8));
    MarchingSquaresGridChunk* high = grid->GetChunk(1, 1);  // cells 5 and 6 per axis
    MarchingSquaresGridChunk* low = grid->GetChunk(0, 0);
    EXPECT_EQ(Walls(*low), 9u * 4u);
    // Column 6 and row 6 are on the high border: 3 cells, 4 walls each.
    EXPECT_EQ(Walls(*high), 3u * 4u);
}

TEST_F(MarchingSquaresLabels, FourConnectedRegionsInScanOrder) {
    MarchingSquaresGrid* grid = Grid({.labels = true});
    auto* labels = grid->GetComponent<MarchingSquaresLabeling>();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->GetLabel(0, 0), 1);
    EXPECT_EQ(labels->GetLabel(10, 10), 1);
    EXPECT_EQ(labels->GetDebugString(3, 3), "L1\n");
    EXPECT_EQ(labels->Labels().at(1).Count(), 121);

    // An empty column splits the region; the next update relabels from 1 in scan order.
    for (int y = 0; y < 11; ++y) grid->SetVertex(4, y, 0.0f);
    grid->UpdateGrid();
    EXPECT_EQ(labels->GetLabel(0, 0), 1);
    EXPECT_EQ(labels->GetLabel(4, 5), 0);
    EXPECT_EQ(labels->GetLabel(10, 0), 2);
    EXPECT_EQ(labels->Labels().at(1).Count(), 44);
    EXPECT_EQ(labels->Labels().at(2).Count(), 66);
    const engine::Rect rect = labels->Labels().at(2).GetRect();
    EXPECT_FLOAT_EQ(rect.x, 4.0f);
    EXPECT_FLOAT_EQ(rect.width, 6.0f);  // min(10 + 2, 11) - 5
    EXPECT_FLOAT_EQ(rect.y, 0.0f);
    EXPECT_FLOAT_EQ(rect.height, 11.0f);

    // Only diagonal neighbours: never one region.
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) grid->SetVertex(x, y, 0.0f);
    grid->SetVertex(2, 2, 2.0f);
    grid->SetVertex(3, 3, 2.0f);
    grid->SetVertex(3, 4, 2.0f);
    grid->UpdateGrid();
    EXPECT_EQ(labels->GetLabel(2, 2), 1);
    EXPECT_EQ(labels->GetLabel(3, 3), 2);
    EXPECT_EQ(labels->GetLabel(3, 4), 2);
    EXPECT_EQ(labels->Labels().at(2).Count(), 2);
    EXPECT_EQ(labels->Labels().size(), 2u) << "older labels stay as entries, emptied";
    EXPECT_EQ(labels->GetLabel(-1, 0), MarchingSquaresLabeling::DEFAULT_LABEL);
}

}  // namespace
