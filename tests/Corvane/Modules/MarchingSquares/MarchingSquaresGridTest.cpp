/*
 * Follows a marching squares grid from its vertex values to the chunk meshes built from them. The
 * tests edit the lattice with digs or single vertex writes and call UpdateGrid before they look at
 * a mesh, because an edit marks chunks dirty and the mesh follows at the update. The running total
 * is checked against a fresh sum, and incremental meshes against a rebuild of every chunk. Default
 * grids are 1 by 1 with cells of 0.1 centred on the object, so lattice point (5, 5) is at local
 * zero and an untouched vertex holds 2.
 */
#include <cmath>
#include <random>
#include <string>

#include "MarchingSquaresTestSupport.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

using namespace Corvane;
using namespace Corvane::testing;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {

using MarchingSquares = MarchingSquaresTest;

// Ten cells per axis need 11 vertices, and 121 vertices at the full value 2 make 242. Chunks of
// five cells split the grid 2 by 2, with 25 cells in each.
TEST_F(MarchingSquares, ResetFillsTheLatticeAndCountsTheTotal) {
    MarchingSquaresGrid* grid = Grid();
    EXPECT_EQ(grid->MapDimensions(), Vector2Int(11, 11));
    EXPECT_EQ(grid->ChunkArraySize(), Vector2Int(2, 2));
    EXPECT_FLOAT_EQ(grid->TotalValue(), 242.0f);
    MarchingSquaresGridChunk* chunk = grid->GetChunk(1, 0);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->m_Offset, Vector2Int(5, 0));
    EXPECT_EQ(chunk->gameObject()->name(), "Chunk");
    // Chunk (1, 0) covers x from 0 to 0.5 and its object sits in the middle of that span.
    EXPECT_NEAR(chunk->transform()->localPosition().x, 0.25f, 1e-6f);
    EXPECT_EQ(chunk->m_Vertices.size(), 25u * 4u) << "one full quad per cell";
    EXPECT_EQ(chunk->mesh()->normals().size(), chunk->m_Vertices.size()) << "normals without depth too";

    // Near a corner the value is radius squared over the squared distance from the arc's centre,
    // here (-0.3, -0.3) for the first corner. (10, 0) mirrors (0, 0), and (5, 0) on the straight
    // edge stays full.
    MarchingSquaresGrid* rounded = Grid({.rounded = 0.2f});
    EXPECT_FLOAT_EQ(rounded->GetVertex(0, 0), 0.5f);  // moved to (-0.2, -0.2): 0.04 / 0.08
    EXPECT_FLOAT_EQ(rounded->GetVertex(1, 1), 2.0f);  // (-0.1, -0.1): capped at 2
    EXPECT_FLOAT_EQ(rounded->GetVertex(10, 0), 0.5f);
    EXPECT_FLOAT_EQ(rounded->GetVertex(5, 0), 2.0f);
    EXPECT_NEAR(rounded->TotalValue(), Sum(*rounded), 1e-4f);
    EXPECT_LT(rounded->TotalValue(), 242.0f);
    EXPECT_THROW(rounded->GetVertex(11, 0), std::out_of_range);
    EXPECT_THROW(rounded->SetVertex(0, -1, 1.0f), std::out_of_range);
}

// With linear interpolation from 1.5 to 0, a cut at one third is where the value is 1. One solid
// corner leaves a triangle of 1/3 * 1/3 / 2 = 1/18, and three leave 1 - (2/3 * 2/3) / 2 = 7/9.
// Cases 6 and 9 have diagonal corners and keep two separate triangles: 2/18 = 1/9 with 6 vertices.
struct CellCase {
    int index;
    float
        area;  // in cell areas, with solid corners at 1.5 and empty ones at 0: cuts a third of the way from the solid corner
    std::size_t vertices;
    friend void PrintTo(const CellCase& c, std::ostream* os) { *os << "case " << c.index; }
};

class MarchingSquaresCases : public MarchingSquaresTest, public ::testing::WithParamInterface<CellCase> {};

// A grid of a single cell isolates one case, so the area and the vertex count belong to that cell
// alone.
TEST_P(MarchingSquaresCases, FaceAreaAndWinding) {
    const CellCase& c = GetParam();
    MarchingSquaresGrid* grid = Grid({.size = {0.1f, 0.1f}});
    ASSERT_EQ(grid->MapDimensions(), Vector2Int(2, 2));
    // Bit i of the index makes corner i solid, x running before y: index 6 means (1, 0) and (0,
    // 1).
    const int bits[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) grid->SetVertex(bits[i][0], bits[i][1], (c.index >> i) & 1 ? 1.5f : 0.0f);
    grid->UpdateGrid();
    MarchingSquaresGridChunk* chunk = grid->GetChunk(0, 0);
    EXPECT_EQ(chunk->m_Vertices.size(), c.vertices);
    const auto& v = chunk->m_Vertices;
    const auto& t = chunk->m_Triangles[0];
    float area = 0.0f;
    // Adding 2 to i, instead of subtracting it from the unsigned size, keeps the empty list of
    // case 0 from wrapping around.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 n = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        EXPECT_LE(n.z, 0.0f) << "faces look towards -z";
        // The cross product is twice the triangle's area and points to -z, hence the sign and the
        // half.
        area += -n.z / 2.0f;
    }
    // One cell is 0.1 * 0.1 = 0.01, so the division gives cell areas.
    EXPECT_NEAR(area / 0.01f, c.area, 1e-4f);
    for (const Vector3& p : v) {
        EXPECT_LE(std::fabs(p.x), 0.05f + 1e-6f);
        EXPECT_LE(std::fabs(p.y), 0.05f + 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(MarchingSquares, MarchingSquaresCases,
                         ::testing::Values(CellCase{0, 0.0f, 0}, CellCase{1, 1.0f / 18, 3}, CellCase{2, 1.0f / 18, 3},
                                           CellCase{4, 1.0f / 18, 3}, CellCase{8, 1.0f / 18, 3},
                                           CellCase{3, 1.0f / 3, 4}, CellCase{5, 1.0f / 3, 4},
                                           CellCase{10, 1.0f / 3, 4}, CellCase{12, 1.0f / 3, 4},
                                           CellCase{6, 1.0f / 9, 6}, CellCase{9, 1.0f / 9, 6}, CellCase{7, 7.0f / 9, 5},
                                           CellCase{11, 7.0f / 9, 5}, CellCase{13, 7.0f / 9, 5},
                                           CellCase{14, 7.0f / 9, 5}, CellCase{15, 1.0f, 4}),
                         [](const auto& testCase) { return "case" + std::to_string(testCase.param.index); });

// A disk lowers a vertex to distance squared over radius squared if that is below its present
// value. With a radius of one cell the centre drops by 2 and its four neighbours by 1 each, while
// the diagonals come to 2 and keep their value.
TEST_F(MarchingSquares, DiskDigReturnsTheDropOfTheTotal) {
    MarchingSquaresGrid* grid = Grid();
    const float change = grid->Dig(Vector3::zero, 0.1f);
    EXPECT_FLOAT_EQ(grid->GetVertex(5, 5), 0.0f);
    EXPECT_FLOAT_EQ(grid->GetVertex(6, 5), 1.0f);
    EXPECT_FLOAT_EQ(grid->GetVertex(6, 6), 2.0f);
    EXPECT_FLOAT_EQ(change, -2.0f - 4.0f);
    EXPECT_FLOAT_EQ(grid->TotalValue(), 242.0f + change);
    // (5, 5) is one cell from the new centre, which would give 1, but it already holds 0 and a dig
    // does not fill it up again.
    const float second = grid->Dig(Vector3(0.1f, 0, 0), 0.1f);
    EXPECT_FLOAT_EQ(second, -4.0f) << "(6,5) from 1 to 0; (7,5), (6,4) and (6,6) from 2 to 1";
    EXPECT_NEAR(grid->TotalValue(), Sum(*grid), 1e-4f);
    // A zero radius on a lattice point would divide 0 by 0 there.
    EXPECT_EQ(grid->Dig(Vector3(0.2f, 0.2f, 0), 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(grid->GetVertex(7, 7), 2.0f);
    EXPECT_EQ(grid->GetMatterInsideDisk(Vector3(0.2f, 0.2f, 0), 0.0f, 0.0f), 0.0f);
}

// Local (0.3, 0) is lattice (8, 5). The quarter turn puts it at world (3, 0.3), so a dig that
// undid only the move would hit (5, 8), which has to stay full.
TEST_F(MarchingSquares, TurnedGridsAreDugWhereThePointIs) {
    MarchingSquaresGrid* grid = Grid();
    grid->transform()->SetPosition(Vector3(3, 0, 0));
    grid->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    grid->Dig(grid->transform()->TransformPoint(Vector3(0.3f, 0, 0)), 0.05f);
    EXPECT_FLOAT_EQ(grid->GetVertex(8, 5), 0.0f);
    EXPECT_FLOAT_EQ(grid->GetVertex(5, 8), 2.0f);
}

// Vertices inside the rectangle or on its rim drop to 0, and those outside to their distance from
// it in cells where that is lower. Swapping the sides and turning by 90 degrees must give the same
// lattice, apart from the rounding of the rotation.
TEST_F(MarchingSquares, RectangleDigsTurnReachTheHighEdgesAndLongSides) {
    MarchingSquaresGrid* upright = Grid();
    MarchingSquaresGrid* turned = Grid();
    const float a = upright->Dig(Vector3::zero, Vector2(0.1f, 0.4f), 0.0f);
    const float b = turned->Dig(Vector3::zero, Vector2(0.4f, 0.1f), 90.0f);
    EXPECT_NEAR(a, b, 1e-4f);
    for (std::size_t i = 0; i < upright->VertexMap().size(); ++i)
        EXPECT_NEAR(upright->VertexMap()[i], turned->VertexMap()[i], 1e-5f) << i;
    EXPECT_FLOAT_EQ(upright->GetVertex(5, 7), 0.0f);
    EXPECT_FLOAT_EQ(upright->GetVertex(7, 5), 1.5f);  // one and a half cells beside it

    // Centred on the right edge: both columns within half the width are dug, as on the left edge.
    MarchingSquaresGrid* edge = Grid();
    // The centre is at lattice x = 10 and half the width is one cell: columns 9 and 10 are
    // covered, and column 8 lies one cell outside.
    edge->Dig(Vector3(0.5f, 0, 0), Vector2(0.2f, 0.2f), 0.0f);
    EXPECT_FLOAT_EQ(edge->GetVertex(9, 5), 0.0f);
    EXPECT_FLOAT_EQ(edge->GetVertex(10, 5), 0.0f);
    EXPECT_FLOAT_EQ(edge->GetVertex(8, 5), 1.0f);
    MarchingSquaresGrid* past = Grid();
    // Centre 10.5 minus one cell is 9.5, so column 10 is still covered.
    past->Dig(Vector3(0.55f, 0, 0), Vector2(0.2f, 0.2f), 0.0f);
    EXPECT_FLOAT_EQ(past->GetVertex(10, 5), 0.0f) << "a centre past the edge still digs what the rectangle covers";

    // Eight cells long and one wide, turned upright: its ends are four cells from the centre.
    MarchingSquaresGrid* tall = Grid();
    // A search range taken from the unturned height, half a cell each way, would not reach rows 1
    // and 9.
    const float change = tall->Dig(Vector3::zero, Vector2(0.8f, 0.1f), 90.0f);
    EXPECT_NEAR(tall->GetVertex(5, 1), 0.0f, 1e-5f);
    EXPECT_NEAR(tall->GetVertex(5, 9), 0.0f, 1e-5f);
    EXPECT_NEAR(tall->TotalValue(), 242.0f + change, 1e-4f);
}

// The result is not the plain sum of the vertex values, which would be 10 for five full vertices.
// After the dig the centre adds nothing and each neighbour, now at 1, adds 0.5. A disk wholly off
// the grid gives 0 and does not throw.
TEST_F(MarchingSquares, MatterInsideADisk) {
    MarchingSquaresGrid* grid = Grid();
    EXPECT_FLOAT_EQ(grid->GetMatterInsideDisk(Vector3::zero, 0.1f, 1.0f), 5.0f);  // the centre and its 4 neighbours
    grid->Dig(Vector3::zero, 0.1f);
    EXPECT_FLOAT_EQ(grid->GetMatterInsideDisk(Vector3::zero, 0.1f, 0.5f), 4.0f * 0.5f);
    EXPECT_FLOAT_EQ(grid->GetMatterInsideDisk(Vector3(5, 5, 0), 0.1f, 0.5f), 0.0f);
}

// The chunks' meshes after UpdateGrid, compared with a rebuild of every chunk.
void ExpectSameAsFullRebuild(MarchingSquaresGrid& grid) {
    // Call this with no edits pending, since the meshes copied here must already be up to date for
    // the comparison to mean anything.
    std::vector<std::vector<Vector3>> incremental;
    for (MarchingSquaresGridChunk* c : grid.Chunks()) incremental.push_back(c->m_Vertices);
    grid.RefreshAllChunks();
    grid.UpdateGrid();
    std::size_t i = 0;
    for (MarchingSquaresGridChunk* c : grid.Chunks()) {
        // Sizes come first because the loop below indexes the saved copy with the new mesh's
        // count. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(c->m_Vertices.size(), incremental[i].size()) << "chunk " << i;
        for (std::size_t k = 0; k < c->m_Vertices.size(); ++k)
            ASSERT_EQ(c->m_Vertices[k], incremental[i][k]) << "chunk " << i << " vertex " << k;
        ++i;
    }
}

TEST_F(MarchingSquares, ADigStartingOnASeamReMeshesTheChunksBesideIt) {
    MarchingSquaresGrid* grid = Grid({.depth = true});
    // Lattice (2.5, 5), 1.6 cells: (4, 5) empties, the seam vertex (5, 5) stays full.
    grid->Dig(Vector3(-0.25f, 0, 0), 0.16f);
    // Meshing between the two digs gives the left chunks a mesh that the second dig makes stale,
    // so a chunk it forgets to mark shows up in the comparison.
    grid->UpdateGrid();
    // Lattice (7.05, 5), 1.5 cells: the rows start at x = 5 and lower the seam vertex, which moves
    // the cut between it and (4, 5) in the chunks on the left.
    grid->Dig(Vector3(0.205f, 0, 0), 0.15f);
    // The seam vertex is 2.05 cells away: 2.05 squared over 1.5 squared is about 1.87, just under
    // 2.
    EXPECT_LT(grid->GetVertex(5, 5), 2.0f);
    std::vector<Vector2Int> dirty;
    for (MarchingSquaresGridChunk* c : grid->DirtyChunks()) dirty.push_back(c->m_Offset);
    // (5, 5) lies on the seam column and the seam row at once, so its four chunks are all
    // affected. The list is compared in order, row by row.
    EXPECT_EQ(dirty, (std::vector<Vector2Int>{{0, 0}, {5, 0}, {0, 5}, {5, 5}}));
    grid->UpdateGrid();
    ExpectSameAsFullRebuild(*grid);
}

// 13 by 9 cells do not divide by 4, so the last chunk of each axis is one cell wide, and the
// random points also fall outside the grid.
TEST_F(MarchingSquares, IncrementalUpdatesEqualAFullRebuild) {
    MarchingSquaresGrid* grid = Grid({.size = {1.3f, 0.9f}, .chunk = 4, .depth = true, .backFaces = true});
    std::mt19937 random(7102);
    std::uniform_real_distribution<float> along(-0.7f, 0.7f), radius(0.02f, 0.2f), angle(0.0f, 180.0f);
    for (int i = 0; i < 60; ++i) {
        Vector3 at(along(random), along(random), 0.0f);
        // 0.4 is one chunk width, so these centres land on columns 0, 4, 8 and 12.
        if (i % 3 == 0) at.x = -0.65f + 0.4f * static_cast<float>(i % 4);  // on seam columns
        const float before = grid->TotalValue();
        const float change = i % 2 ? grid->Dig(at, radius(random))
                                   : grid->Dig(at, Vector2(radius(random), 2.0f * radius(random)), angle(random));
        EXPECT_FLOAT_EQ(grid->TotalValue(), before + change);
        grid->UpdateGrid();
    }
    // Looser than the check after each dig, as rounding in the running total adds up over 60 digs.
    EXPECT_NEAR(grid->TotalValue(), Sum(*grid), 1e-3f);
    ExpectSameAsFullRebuild(*grid);
}

TEST_F(MarchingSquares, CentreRaysAndUnload) {
    MarchingSquaresGrid* grid = Grid();
    grid->transform()->SetPosition(Vector3(2, 1, 0));
    world.RunFrame();
    const Vector3 c = grid->GetCenter();
    EXPECT_NEAR(c.x, 2.0f, 1e-5f);
    EXPECT_NEAR(c.y, 1.0f, 1e-5f);
    engine::RaycastHit hit;
    // The ray passes lattice point (6, 6), solid now and the centre of the dig that follows. A
    // frame runs between each mesh change and its ray.
    EXPECT_TRUE(engine::Physics::Raycast(Vector3(2.1f, 1.1f, -5), Vector3::forward, hit, 20.0f));
    grid->Dig(Vector3(2.1f, 1.1f, 0), 0.1f);
    grid->UpdateGrid();
    world.RunFrame();
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(2.1f, 1.1f, -5), Vector3::forward, hit, 20.0f))
        << "the hole lets it through";

    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) grid->SetVertex(x, y, 0.0f);
    EXPECT_FLOAT_EQ(grid->TotalValue(), 0.0f);
    grid->UpdateGrid();
    // With every vertex at 0 there is no matter to take a centre of, and the object's position is
    // expected instead.
    EXPECT_EQ(grid->GetCenter(), Vector3(2, 1, 0));

    // The handle is taken before Unload because the raw grid pointer must not be used once the
    // object is gone; the handle turns false after the next frame.
    engine::Handle<engine::GameObject> object(grid->gameObject());
    grid->Unload();
    world.RunFrame();
    EXPECT_FALSE(object);
}

}  // namespace
