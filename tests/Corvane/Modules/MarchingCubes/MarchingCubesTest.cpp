/*
 * Builds lattices of vertex values, changes them with Dig, Fill or Reverse, and checks the values,
 * the chunk meshes and the ray hits that follow. A value of 2 is solid and 0 is empty, with the
 * surface where the value crosses 1. Edits change the lattice and UpdateGrid then rebuilds the
 * chunks marked dirty; Reverse marks none, so RefreshAllChunks has to come between. Neighbouring
 * chunks share the vertices on their seam, which is why many tests aim there. The meshes are
 * welded across chunks and tested as one closed surface.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Corvane/Modules/MarchingCubes/MarchingCubesGrid.h"
#include "Corvane/Modules/MarchingCubes/MarchingCubesGridChunk.h"
#include "Corvane/Modules/MarchingCubes/MarchingCubesTables.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace Corvane;
using engine::GameObject;
using engine::Vector3;
using engine::Vector3Int;

namespace {

class MarchingCubes : public ::testing::Test {
protected:
    // The fields are set before Initialize, which lays out the lattice from them. The defaults
    // give 10 cells and so 11 vertices per axis, split into two chunks of 5 cells each way, 8
    // chunks in total.
    MarchingCubesGrid* Grid(Vector3 size = {1, 1, 1}, int resolution = 10, int chunk = 5,
                            MarchingCubesGrid::GridMode mode = MarchingCubesGrid::GridMode::Full, float rounded = 0.0f,
                            Vector3 at = Vector3::zero) {
        GameObject* go = GameObject::Create("Grid");
        go->transform()->SetPosition(at);
        auto* grid = go->AddComponent<MarchingCubesGrid>();
        grid->m_WorldSize = size;
        grid->m_Resolution = resolution;
        grid->m_MaxChunkSize = chunk;
        grid->m_GridMode = mode;
        grid->m_RoundedRectangleRadius = rounded;
        grid->Initialize();
        return grid;
    }

    // Every triangle of every chunk, in the grid object's space.
    static std::vector<std::array<Vector3, 3>> Triangles(const MarchingCubesGrid& grid) {
        std::vector<std::array<Vector3, 3>> out;
        for (MarchingCubesGridChunk* chunk : grid.Chunks()) {
            // Chunk vertices are relative to their chunk. Adding its position brings them into one
            // space, where the points on a seam coincide and can be welded.
            const Vector3 at = chunk->transform()->localPosition();
            const auto& v = chunk->m_Vertices;
            // Adding 2 on the left keeps the unsigned arithmetic from wrapping when a chunk has no
            // triangles.
            for (std::size_t i = 0; i + 2 < chunk->m_Triangles.size(); i += 3)
                out.push_back({v[chunk->m_Triangles[i]] + at, v[chunk->m_Triangles[i + 1]] + at,
                               v[chunk->m_Triangles[i + 2]] + at});
        }
        return out;
    }

    static std::size_t VertexTotal(const MarchingCubesGrid& grid) {
        std::size_t n = 0;
        for (MarchingCubesGridChunk* chunk : grid.Chunks()) n += chunk->m_Vertices.size();
        return n;
    }

    float Value(const MarchingCubesGrid& grid, int x, int y, int z) { return grid.GetVertex(x, y, z); }

    engine::World world;
    engine::Log::Capture log;
};

using Key = std::tuple<long, long, long>;
// Rounds to steps of 0.00001, so that the same point computed by two chunks gets one key despite
// float noise. Both 0.05 and 0.0500004 give 5000, while lattice vertices 0.1 apart stay 10000
// steps away from each other.
Key Weld(Vector3 p) { return {std::lround(p.x * 1e5), std::lround(p.y * 1e5), std::lround(p.z * 1e5)}; }

// Every edge of the welded surface is used once in each direction (closed and consistently wound);
// returns the signed volume, positive when the triangles face outwards. Cells on the grid's edges
// and corners whose cut points all fall onto lattice vertices give triangles without area; they
// are no part of the surface.
double CheckClosed(const std::vector<std::array<Vector3, 3>>& triangles) {
    std::map<std::pair<Key, Key>, int> directed;
    double volume = 0.0;
    for (const auto& t : triangles) {
        // The cross product is twice the area, so this drops triangles below about 5e-8. A
        // triangle over half a cell face of 0.1 by 0.1 has a squared value near 1e-4, far above
        // the limit.
        if (Vector3::Cross(t[1] - t[0], t[2] - t[0]).sqrMagnitude() < 1e-14f) continue;
        for (int i = 0; i < 3; ++i) ++directed[{Weld(t[i]), Weld(t[(i + 1) % 3])}];
        const Vector3 n = Vector3::Cross(t[1] - t[0], t[2] - t[0]);
        // Each triangle spans a tetrahedron with the origin, whose signed volume is a sixth of
        // this product. Over a closed surface the parts outside cancel, so the position of the
        // origin does not matter.
        volume += Vector3::Dot(t[0], n) / 6.0;
    }
    int open = 0, doubled = 0;
    for (const auto& [edge, count] : directed) {
        if (edge.first == edge.second) continue;  // a triangle squashed to a line or point
        if (count != 1) ++doubled;
        // The neighbouring triangle must run along the shared edge the other way. A missing
        // reverse means a hole, and the same direction used twice means a flipped or duplicated
        // triangle.
        auto reverse = directed.find({edge.second, edge.first});
        if (reverse == directed.end() || reverse->second != 1) ++open;
    }
    EXPECT_EQ(open, 0) << "edges without exactly one opposite";
    EXPECT_EQ(doubled, 0) << "edges used twice in one direction";
    return volume;
}

TEST(MarchingCubesTables, RowsUseExactlyTheCutEdges) {
    using namespace MarchingCubesTables;
    // With corner 0 alone set, the edges that end there are 0, 3 and 8, and 1 + 8 + 256 is 0x109.
    // The triangle row below names the same three edges.
    EXPECT_EQ(EDGE_MAP[1], 0x109);
    EXPECT_EQ(EDGE_MAP[255], 0);
    ASSERT_EQ(TRIANGULATION_MAP(1).size(), 3u);
    EXPECT_EQ(TRIANGULATION_MAP(1)[0], 0);
    EXPECT_EQ(TRIANGULATION_MAP(1)[1], 8);
    EXPECT_EQ(TRIANGULATION_MAP(1)[2], 3);
    EXPECT_TRUE(TRIANGULATION_MAP(255).empty());
    EXPECT_TRUE(TRIANGULATION_MAP(0).empty());
    // Each bit of the case number is one corner. An edge is cut when its two corners differ, so
    // both tables can be checked against EDGES for every case. A row holds whole triangles, five
    // at most.
    for (int c = 0; c < 256; ++c) {
        int cut = 0;
        for (int e = 0; e < 12; ++e)
            if (((c >> EDGES[e][0]) & 1) != ((c >> EDGES[e][1]) & 1)) cut |= 1 << e;
        EXPECT_EQ(EDGE_MAP[c], cut) << "case " << c;
        int used = 0;
        for (auto e : TRIANGULATION_MAP(c)) used |= 1 << e;
        EXPECT_EQ(used, EDGE_MAP[c]) << "case " << c;
        EXPECT_EQ(TRIANGULATION_MAP(c).size() % 3, 0u) << "case " << c;
        EXPECT_LE(TRIANGULATION_MAP(c).size(), 15u) << "case " << c;
    }
}

struct SizingCase {
    const char* label;
    Vector3 worldSize;
    int resolution, chunk;
    Vector3Int dims, chunks;
    // Sizes count vertices, including the seam shared with the next chunk, so 5 cells give 6.
    // Offsets are the lattice index of a chunk's first vertex.
    std::vector<int> sizesX, offsetsX;
    friend void PrintTo(const SizingCase& c, std::ostream* os) { *os << c.label; }
};

class MarchingCubesSizing : public MarchingCubes, public ::testing::WithParamInterface<SizingCase> {};

TEST_P(MarchingCubesSizing, LatticeAndChunks) {
    const SizingCase& c = GetParam();
    MarchingCubesGrid* grid = Grid(c.worldSize, c.resolution, c.chunk, MarchingCubesGrid::GridMode::Empty);
    EXPECT_EQ(grid->MapDimensions(), c.dims);
    EXPECT_EQ(grid->ChunkArraySize(), c.chunks);
    ASSERT_EQ(grid->Chunks().size(), static_cast<std::size_t>(c.chunks.x * c.chunks.y * c.chunks.z));
    const float step = 1.0f / static_cast<float>(c.resolution);
    for (int i = 0; i < c.chunks.x; ++i) {
        MarchingCubesGridChunk* chunk = grid->GetChunk(i, 0, 0);
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(chunk->m_Size.x, c.sizesX[i]) << i;
        EXPECT_EQ(chunk->m_Offset.x, c.offsetsX[i]) << i;
        // For the second chunk of the unit case this is (5 * 0.5 + 5) * 0.1 = 0.75.
        EXPECT_FLOAT_EQ(chunk->transform()->localPosition().x, ((c.sizesX[i] - 1) * 0.5f + c.offsetsX[i]) * step);
        EXPECT_EQ(chunk->gameObject()->name(), "Chunk");
        EXPECT_EQ(chunk->transform()->parent(), grid->transform());
        // The mask leaves out the flags of the other axes. A single chunk along x touches both
        // ends and carries both flags.
        const int flags = chunk->m_BorderCase & (MarchingCubesGrid::MX | MarchingCubesGrid::X);
        EXPECT_EQ(flags, (i == 0 ? MarchingCubesGrid::MX : 0) | (i == c.chunks.x - 1 ? MarchingCubesGrid::X : 0));
    }
    EXPECT_EQ(grid->GetChunk(c.chunks.x, 0, 0), nullptr);
}

// A tiny excess is snapped away: 1.000001 * 10 still counts as 10 cells. With 1.0001 the count
// goes up to 11, which needs a third chunk of one cell, or 2 vertices. In uneven_axes, x has 2 * 4
// = 8 cells, split 3, 3 and 2, hence the sizes 4, 4 and 3.
INSTANTIATE_TEST_SUITE_P(
    MarchingCubes, MarchingCubesSizing,
    ::testing::Values(SizingCase{"unit", {1, 1, 1}, 10, 5, {11, 11, 11}, {2, 2, 2}, {6, 6}, {0, 5}},
                      SizingCase{"snapped_down", {1.000001f, 1, 1}, 10, 5, {11, 11, 11}, {2, 2, 2}, {6, 6}, {0, 5}},
                      SizingCase{
                          "one_more_cell", {1.0001f, 1, 1}, 10, 5, {12, 11, 11}, {3, 2, 2}, {6, 6, 2}, {0, 5, 10}},
                      SizingCase{"uneven_axes", {2, 0.5f, 1}, 4, 3, {9, 3, 5}, {3, 1, 2}, {4, 4, 3}, {0, 3, 6}},
                      SizingCase{"single_chunk", {1, 1, 1}, 4, 8, {5, 5, 5}, {1, 1, 1}, {5}, {0}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(MarchingCubes, FullGridIsAClosedOutwardBoxOnTheOuterPlanes) {
    MarchingCubesGrid* grid = Grid();
    auto triangles = Triangles(*grid);
    ASSERT_FALSE(triangles.empty());
    EXPECT_NEAR(CheckClosed(triangles), 1.0, 1e-4);
    for (const auto& t : triangles)
        for (const Vector3& p : t) {
            const float m = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
            // On the surface of a box centred on the origin, the largest coordinate is always half
            // the width.
            EXPECT_NEAR(m, 0.5f, 1e-6f);
        }
    // Flat normals from the mesh point outwards too.
    MarchingCubesGridChunk* corner = grid->GetChunk(1, 1, 1);
    const auto& normals = corner->mesh()->normals();
    ASSERT_EQ(normals.size(), corner->m_Vertices.size());
    for (std::size_t i = 0; i < normals.size(); ++i) {
        // Triangles without area have no direction, so their normals are zero and cannot point
        // outwards.
        if (normals[i] == Vector3::zero) continue;
        EXPECT_GT(Vector3::Dot(normals[i], corner->m_Vertices[i] + corner->transform()->localPosition()), 0.0f);
    }
}

TEST_F(MarchingCubes, RoundedGridClosesOutsideTheLatticeAndShrinksItsObject) {
    MarchingCubesGrid* grid = Grid({1, 1, 1}, 10, 5, MarchingCubesGrid::GridMode::Full, 0.1f);
    EXPECT_FLOAT_EQ(grid->GetOutsideValue(), 0.45f);
    EXPECT_FLOAT_EQ(grid->transform()->localScale().x, 0.9f);
    auto triangles = Triangles(*grid);
    CheckClosed(triangles);
    // The value falls from 2 on the lattice's outer plane to 0.45 one cell further out. It crosses
    // 1 at 1 / 1.55 = 0.645 of that cell, which puts the face at about 0.5645. Triangles ignores
    // the object's scale, so 0.9 plays no part here.
    const float face = 0.5f + (1.0f - 2.0f) / (0.45f - 2.0f) * 0.1f;  // 0.645 cells out
    float furthest = 0.0f;
    for (const auto& t : triangles)
        for (const Vector3& p : t) furthest = std::max({furthest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    EXPECT_NEAR(furthest, face, 1e-5f);
}

TEST_F(MarchingCubes, EmptyGridMeshesNothingAndCentresOnItsObject) {
    MarchingCubesGrid* grid = Grid({1, 1, 1}, 10, 5, MarchingCubesGrid::GridMode::Empty, 0.0f, {1, 2, 3});
    EXPECT_EQ(VertexTotal(*grid), 0u);
    EXPECT_EQ(grid->GetCenter(), Vector3(1, 2, 3));
    MarchingCubesGrid* full = Grid({1, 1, 1}, 10, 5, MarchingCubesGrid::GridMode::Full, 0.0f, {-4, 0, 2});
    const Vector3 c = full->GetCenter();
    EXPECT_NEAR(c.x, -4.0f, 1e-5f);
    EXPECT_NEAR(c.y, 0.0f, 1e-5f);
    EXPECT_NEAR(c.z, 2.0f, 1e-5f);
}

TEST_F(MarchingCubes, DigAndFillValuesAtTheCentreAndTheRadius) {
    MarchingCubesGrid* full = Grid();
    full->Dig(Vector3::zero, 0.2f);
    EXPECT_FLOAT_EQ(Value(*full, 5, 5, 5), 0.0f);
    EXPECT_FLOAT_EQ(Value(*full, 7, 5, 5), 1.0f);
    // The dug value is the squared distance over the squared radius: this vertex is 1 cell off on
    // two axes, so 2 / 4 = 0.5, and at the radius it is 4 / 4 = 1. Fill mirrors this as 2 minus
    // the same ratio.
    EXPECT_FLOAT_EQ(Value(*full, 6, 6, 5), 0.5f);
    EXPECT_FLOAT_EQ(Value(*full, 8, 5, 5), 2.0f);

    MarchingCubesGrid* empty = Grid({1, 1, 1}, 10, 5, MarchingCubesGrid::GridMode::Empty);
    empty->Fill(Vector3::zero, 0.2f);
    EXPECT_FLOAT_EQ(Value(*empty, 5, 5, 5), 2.0f);
    EXPECT_FLOAT_EQ(Value(*empty, 5, 3, 5), 1.0f);
    EXPECT_FLOAT_EQ(Value(*empty, 5, 5, 8), 0.0f);
    // A second, smaller dig never raises what the first lowered.
    full->Dig(Vector3::zero, 0.1f);
    EXPECT_FLOAT_EQ(Value(*full, 7, 5, 5), 1.0f);
    // An index outside the lattice is answered with the lowest float instead of an error.
    EXPECT_EQ(full->GetVertex(-1, 0, 0), std::numeric_limits<float>::lowest());
}

TEST_F(MarchingCubes, DirtyChunksAreThoseReadingTheVisitedVerticesSeamsIncluded) {
    MarchingCubesGrid* grid = Grid();
    auto dirty = [&] {
        std::vector<Vector3Int> out;
        for (MarchingCubesGridChunk* c : grid->DirtyChunks()) out.push_back(c->m_Offset);
        return out;
    };
    EXPECT_TRUE(dirty().empty());
    // Lattice centre (1, 1, 1), radius 0.5 cells: vertices 0..1 per axis, all in the first chunk.
    grid->Dig(Vector3(-0.4f, -0.4f, -0.4f), 0.05f);
    EXPECT_EQ(dirty(), (std::vector<Vector3Int>{{0, 0, 0}}));
    grid->UpdateGrid();
    EXPECT_TRUE(dirty().empty());
    // Along x the search box holds only vertex 5, the seam: both chunks beside it read it.
    grid->Dig(Vector3(0.05f, -0.4f, -0.4f), 0.04f);
    // The centre is at 5.5 cells and the radius is 0.4, so the box runs from 5.1 to 5.9 and both
    // ends round down to 5. Chunks are named by their offset in cells.
    EXPECT_EQ(dirty(), (std::vector<Vector3Int>{{0, 0, 0}, {5, 0, 0}}));
    grid->UpdateGrid();
    // Reverse changes every value yet marks nothing, so the meshes stay as they were until
    // RefreshAllChunks is called.
    grid->Reverse();
    EXPECT_TRUE(dirty().empty());
    grid->RefreshAllChunks();
    EXPECT_EQ(dirty().size(), 8u);
}

// The chunks' vertex lists after UpdateGrid, compared with a rebuild of every chunk.
void ExpectSameAsFullRebuild(MarchingCubesGrid& grid) {
    // Copied first, because the rebuild below overwrites the chunks' own lists.
    std::vector<std::vector<Vector3>> incremental;
    for (MarchingCubesGridChunk* c : grid.Chunks()) incremental.push_back(c->m_Vertices);
    grid.RefreshAllChunks();
    grid.UpdateGrid();
    std::size_t i = 0;
    for (MarchingCubesGridChunk* c : grid.Chunks()) {
        // The sizes must match before the vertices are indexed. A failed ASSERT returns from this
        // helper alone, and the calling test goes on.
        ASSERT_EQ(c->m_Vertices.size(), incremental[i].size()) << "chunk " << i;
        for (std::size_t k = 0; k < c->m_Vertices.size(); ++k)
            ASSERT_EQ(c->m_Vertices[k], incremental[i][k]) << "chunk " << i << " vertex " << k;
        ++i;
    }
}

TEST_F(MarchingCubes, ADigStartingOnASeamReMeshesTheChunkBelowIt) {
    MarchingCubesGrid* grid = Grid();
    // Lattice (3, 2, 2), 1.5 cells: vertex (4, 2, 2) is no longer solid, (5, 2, 2) on the seam is.
    grid->Dig(Vector3(-0.2f, -0.3f, -0.3f), 0.15f);
    grid->UpdateGrid();
    // Lattice (6.3, 2, 2), 1 cell: the search starts at x = 5 and lowers the seam vertex, which
    // moves the cut point between it and (4, 2, 2) in the first chunk.
    grid->Dig(Vector3(0.13f, -0.3f, -0.3f), 0.1f);
    // The seam vertex is 1.3 cells from the centre and 1.3 * 1.3 = 1.69, so a dig can lower
    // vertices slightly beyond its radius.
    EXPECT_NEAR(grid->GetVertex(5, 2, 2), 1.69f, 1e-5f);
    grid->UpdateGrid();
    ExpectSameAsFullRebuild(*grid);
}

TEST_F(MarchingCubes, IncrementalUpdatesEqualAFullRebuild) {
    MarchingCubesGrid* grid = Grid({1.2f, 1, 0.8f}, 10, 4);
    std::mt19937 random(31);
    // The range fits x, where the grid reaches 0.6 either way, but exceeds y and z, which end at
    // 0.5 and 0.4. Some spheres may therefore be centred outside the grid.
    std::uniform_real_distribution<float> along(-0.6f, 0.6f), radius(0.03f, 0.25f);
    std::uniform_int_distribution<int> seam(0, 3);
    for (int i = 0; i < 60; ++i) {
        Vector3 at(along(random), along(random), along(random));
        // Every third operation centres on a seam plane (x = 0.4 - 0.6 = -0.2 in lattice 4).
        if (i % 3 == 0) at.x = -0.6f + 0.4f * static_cast<float>(seam(random));
        if (i % 2 == 0)
            grid->Dig(at, radius(random));
        else
            grid->Fill(at, radius(random));
        // Updating after every step makes each rebuild start from the meshes the earlier ones
        // left, so a chunk that was missed would show up in the comparison.
        grid->UpdateGrid();
    }
    ExpectSameAsFullRebuild(*grid);
    CheckClosed(Triangles(*grid));
}

TEST_F(MarchingCubes, ReverseTwiceRestoresAndSphereCounts) {
    MarchingCubesGrid* grid = Grid();
    // Each solid vertex counts as 1 although it stores 2. The limit is strict, so the six vertices
    // exactly 2 cells away are left out.
    EXPECT_FLOAT_EQ(grid->GetValueInsideSphere(Vector3::zero, 0.2f), 27.0f);  // |d|^2 < 4: 1 + 6 + 12 + 8
    // Divided by the number of vertices in the whole lattice, 11 * 11 * 11, not by those in the
    // sphere.
    EXPECT_FLOAT_EQ(grid->GetNormalizedValueInsideSphere(Vector3::zero, 0.2f), 27.0f / 1331.0f);
    grid->Dig(Vector3(0.1f, 0, 0), 0.3f);
    EXPECT_FLOAT_EQ(grid->GetValueInsideSphere(Vector3(0.1f, 0, 0), 0.3f), 0.0f);
    std::vector<float> before(grid->VertexMap().begin(), grid->VertexMap().end());
    grid->Reverse();
    // Reverse turns v into 2 - v: the dug centre goes from 0 to 2 and the untouched corner from 2
    // to 0.
    EXPECT_FLOAT_EQ(grid->GetVertex(6, 5, 5), 2.0f);
    EXPECT_FLOAT_EQ(grid->GetVertex(0, 0, 0), 0.0f);
    grid->Reverse();
    for (std::size_t i = 0; i < before.size(); ++i) ASSERT_NEAR(grid->VertexMap()[i], before[i], 1e-6f) << i;
}

TEST_F(MarchingCubes, DigOnATurnedGridLandsUnderItsPoint) {
    MarchingCubesGrid* grid = Grid({1, 1, 1}, 10, 5, MarchingCubesGrid::GridMode::Full, 0.0f, {10, 0, 0});
    grid->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    const Vector3 point = grid->transform()->TransformPoint(Vector3(0.3f, 0, 0));
    // Without this check the test could pass with a rotation that had no effect.
    ASSERT_GT(Vector3::Distance(point, Vector3(10.3f, 0, 0)), 0.1f) << "the turn moves the point";
    grid->Dig(point, 0.1f);
    // Local x of 0.3 is (0.3 + 0.5) * 10 = 8, so the world point was taken back through the
    // rotation. Vertex 2 is its mirror image and must stay solid.
    EXPECT_FLOAT_EQ(grid->GetVertex(8, 5, 5), 0.0f);
    EXPECT_FLOAT_EQ(grid->GetVertex(2, 5, 5), 2.0f);
    EXPECT_FLOAT_EQ(grid->GetValueInsideSphere(point, 0.1f), 0.0f);
}

TEST_F(MarchingCubes, RaysHitTheChunksAndFindTheDugHole) {
    MarchingCubesGrid* grid = Grid();
    world.RunFrame();
    engine::RaycastHit hit;
    // The ray is slightly off the lattice lines, so it does not run along a shared edge or vertex.
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(0.02f, 5, 0.03f), Vector3::down, hit, 20.0f));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
    EXPECT_NE(hit.collider()->GetComponent<MarchingCubesGridChunk>(), nullptr);
    grid->Dig(Vector3(0, 0.5f, 0), 0.25f);
    grid->UpdateGrid();
    // A frame runs between the rebuild and the ray, as before the first one, so that physics works
    // with the new mesh.
    world.RunFrame();
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(0.02f, 5, 0.03f), Vector3::down, hit, 20.0f));
    // The hole reaches down 0.25 from the top face at 0.5. The tolerance covers the flat facets
    // and the ray's small offset from the centre.
    EXPECT_NEAR(hit.point.y, 0.25f, 0.03f);
}

TEST_F(MarchingCubes, UnknownModeAndBadSizesAreErrors) {
    MarchingCubesGrid* grid = Grid();
    grid->m_GridMode = static_cast<MarchingCubesGrid::GridMode>(7);
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too.
    try {
        grid->Reset();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "[Marching Cubes] Unexpected Grid Mode");
    }
    auto* bad = GameObject::Create("Bad")->AddComponent<MarchingCubesGrid>();
    bad->m_Resolution = 0;
    EXPECT_THROW(bad->Initialize(), std::invalid_argument);
    EXPECT_TRUE(bad->Dig(Vector3::zero, 1.0f)) << "an uninitialised grid ignores digs";
    // After the failed Initialize there is no lattice to read, and the sum is 0.
    EXPECT_EQ(bad->GetValueInsideSphere(Vector3::zero, 1.0f), 0.0f);
}

TEST_F(MarchingCubes, UnloadFreesTheMeshesAndTheObject) {
    MarchingCubesGrid* grid = Grid();
    // A handle can be tested after the object is gone, which the plain pointer cannot.
    engine::Handle<GameObject> object(grid->gameObject());
    auto chunks = grid->Chunks();
    grid->Unload();
    // The meshes are released within Unload itself, while the object goes during the next frame,
    // so the chunks can still be read here.
    for (MarchingCubesGridChunk* c : chunks) EXPECT_EQ(c->mesh(), nullptr);
    world.RunFrame();
    EXPECT_FALSE(object);
}

TEST_F(MarchingCubes, AutoInitializeOnAwakeWithTheLayer) {
    GameObject* go = GameObject::Create("Auto");
    // Kept inactive so that m_AutoInitialize, the layer and the shadow mode are set before Awake
    // builds the chunks and hands the last two on to them.
    go->SetActive(false);
    go->SetLayer(9);
    auto* grid = go->AddComponent<MarchingCubesGrid>();
    grid->m_AutoInitialize = true;
    grid->m_Shadows = engine::ShadowCastingMode::TwoSided;
    go->SetActive(true);
    ASSERT_EQ(grid->Chunks().size(), 8u);
    EXPECT_EQ(grid->Chunks()[3]->gameObject()->layer(), 9);
    EXPECT_EQ(grid->Chunks()[3]->m_Renderer->shadowCastingMode(), engine::ShadowCastingMode::TwoSided);
    EXPECT_GT(VertexTotal(*grid), 0u);
}

}  // namespace
