/*
 * Turns a block of the parent grid's scalar field into a triangle mesh by marching cubes.
 * Initialize must come first, since it creates the mesh and the grid handle that the other methods
 * read. UpdateMesh drives a rebuild: BuildGeometry samples the grid and fills the vertex and index
 * lists, which then feed both the mesh and the collider. After Unload has dropped the mesh,
 * UpdateMesh returns without doing anything.
 */
#include "Corvane/Modules/MarchingCubes/MarchingCubesGridChunk.h"

#include <algorithm>

#include "Corvane/Modules/MarchingCubes/MarchingCubesGrid.h"
#include "Corvane/Modules/MarchingCubes/MarchingCubesTables.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Corvane {

namespace {

// Corner offsets in the table's corner order.
constexpr int kCorner[8][3] = {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}};

}  // namespace

void MarchingCubesGridChunk::Initialize(engine::Vector3Int offset, engine::Vector3Int size, float resolutionStep,
                                        int borderCase, MarchingCubesGrid& grid) {
    engine::GameObject* go = gameObject();
    m_Filter = engine::Handle<engine::MeshFilter>(go->AddComponent<engine::MeshFilter>());
    m_Renderer = engine::Handle<engine::MeshRenderer>(go->AddComponent<engine::MeshRenderer>());
    m_MeshCollider = engine::Handle<engine::MeshCollider>(go->AddComponent<engine::MeshCollider>());
    m_Mesh = std::make_unique<engine::Mesh>("Chunk");
    // The chunk owns the mesh and the filter gets only a raw pointer, which is why Unload detaches
    // it before the mesh dies.
    m_Filter->SetSharedMesh(m_Mesh.get());
    m_Offset = offset;
    m_Size = size;
    m_ResolutionStep = resolutionStep;
    m_BorderCase = borderCase;
    m_ParentGrid = engine::Handle<MarchingCubesGrid>(&grid);
    // Sizes count vertices, so size - 1 is the number of cells and half of it the chunk's middle.
    // Offset 5, size 6 and step 0.1 give (2.5 + 5) * 0.1 = 0.75. BuildGeometry reads this position
    // back and subtracts it from the corners.
    transform()->SetLocalPosition(
        engine::Vector3((static_cast<float>(size.x - 1) * 0.5f + static_cast<float>(offset.x)) * resolutionStep,
                        (static_cast<float>(size.y - 1) * 0.5f + static_cast<float>(offset.y)) * resolutionStep,
                        (static_cast<float>(size.z - 1) * 0.5f + static_cast<float>(offset.z)) * resolutionStep));
    go->SetLayer(grid.gameObject()->layer());
}

float MarchingCubesGridChunk::GetVertex(int x, int y, int z) const {
    return m_ParentGrid->GetVertex(m_Offset.x + x, m_Offset.y + y, m_Offset.z + z);
}

engine::Vector3 MarchingCubesGridChunk::GetWorldVertex(int x, int y, int z) const {
    const engine::Vector3 half = m_ParentGrid->WorldSize() / 2.0f;
    return engine::Vector3(m_ResolutionStep * static_cast<float>(m_Offset.x + x) - half.x,
                           m_ResolutionStep * static_cast<float>(m_Offset.y + y) - half.y,
                           m_ResolutionStep * static_cast<float>(m_Offset.z + z) - half.z);
}

engine::Vector3 MarchingCubesGridChunk::InterpolateVertex(engine::Vector3 p, engine::Vector3 q, float a, float b) {
    // With a = 2 and b = 0, t is (1 - 2) / (0 - 2) = 0.5, the midpoint. The two values must
    // differ; on a crossed edge they do, as one is at least 1 and the other below it.
    const float t = engine::Mathf::Clamp01((1.0f - a) / (b - a));
    return p + (q - p) * t;
}

void MarchingCubesGridChunk::DrawTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
    // The three vertices are new for each triangle, so normals are not averaged with neighbours
    // and the faces look flat.
    const int n = static_cast<int>(m_Vertices.size());
    m_Vertices.push_back(a);
    m_Vertices.push_back(b);
    m_Vertices.push_back(c);
    m_Triangles.push_back(n);
    m_Triangles.push_back(n + 1);
    m_Triangles.push_back(n + 2);
}

void MarchingCubesGridChunk::UpdateMesh() {
    MarchingCubesGrid* grid = m_ParentGrid.Get();
    if (!grid || !m_Mesh) return;
    // The old triangles go first, because they could index past the end of a shorter new vertex
    // list.
    m_Mesh->Clear();
    BuildGeometry();
    m_Mesh->SetVertices(m_Vertices);
    m_Mesh->SetTriangles(m_Triangles);
    m_Mesh->RecalculateNormals();
    if (m_MeshCollider) m_MeshCollider->SetMesh(m_Vertices, m_Triangles);
    if (m_Renderer) {
        m_Renderer->SetSharedMaterial(grid->Material());
        m_Renderer->SetShadowCastingMode(grid->Shadows());
    }
}

void MarchingCubesGridChunk::BuildGeometry() {
    m_Triangles.clear();
    m_Vertices.clear();
    const MarchingCubesGrid* grid = m_ParentGrid.Get();
    if (!grid) return;
    const engine::Vector3 half = grid->WorldSize() / 2.0f;
    auto latticePosition = [&](int x, int y, int z) {
        return engine::Vector3(m_ResolutionStep * static_cast<float>(m_Offset.x + x) - half.x,
                               m_ResolutionStep * static_cast<float>(m_Offset.y + y) - half.y,
                               m_ResolutionStep * static_cast<float>(m_Offset.z + z) - half.z);
    };

    // A border flag adds one cell layer on its side. With size.x = 6 the loop covers cells 0 to 4;
    // MX starts it at -1 and X extends it to 5.
    const int x0 = (m_BorderCase & MarchingCubesGrid::MX) ? -1 : 0;
    const int y0 = (m_BorderCase & MarchingCubesGrid::MY) ? -1 : 0;
    const int z0 = (m_BorderCase & MarchingCubesGrid::MZ) ? -1 : 0;
    const int x1 = (m_BorderCase & MarchingCubesGrid::X) ? m_Size.x : m_Size.x - 1;
    const int y1 = (m_BorderCase & MarchingCubesGrid::Y) ? m_Size.y : m_Size.y - 1;
    const int z1 = (m_BorderCase & MarchingCubesGrid::Z) ? m_Size.z : m_Size.z - 1;
    const engine::Vector3 local = transform()->localPosition();

    float values[8];
    engine::Vector3 corners[8];
    engine::Vector3 edgeVertices[12];
    for (int z = z0; z < z1; ++z) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                int cube = 0;
                for (int i = 0; i < 8; ++i) {
                    values[i] = grid->GetVertex(m_Offset.x + x + kCorner[i][0], m_Offset.y + y + kCorner[i][1],
                                                m_Offset.z + z + kCorner[i][2]);
                    // If corner 0 alone is solid, cube is 1 and the crossed edges are those
                    // touching it: 0, 3 and 8. All empty (0) or all solid (255) crosses none and
                    // is skipped below.
                    cube |= MarchingCubesGrid::GetVertexValue(values[i]) << i;
                }
                const int edges = MarchingCubesTables::EDGE_MAP[static_cast<std::size_t>(cube)];
                if (edges == 0) continue;
                for (int i = 0; i < 8; ++i)
                    corners[i] = latticePosition(x + kCorner[i][0], y + kCorner[i][1], z + kCorner[i][2]) - local;
                for (int e = 0; e < 12; ++e) {
                    // Uncrossed edges keep whatever an earlier cell left in edgeVertices; the
                    // triangle rows name only crossed edges, so those entries go unread.
                    if (!(edges & (1 << e))) continue;
                    const auto& edge = MarchingCubesTables::EDGES[static_cast<std::size_t>(e)];
                    edgeVertices[e] =
                        InterpolateVertex(corners[edge[0]], corners[edge[1]], values[edge[0]], values[edge[1]]);
                }
                const auto row = MarchingCubesTables::TRIANGULATION_MAP(cube);
                // The first two edges are swapped, which reverses the table's winding and so the
                // side each triangle faces.
                for (std::size_t t = 0; t + 2 < row.size(); t += 3)
                    DrawTriangle(edgeVertices[row[t + 1]], edgeVertices[row[t]], edgeVertices[row[t + 2]]);
            }
        }
    }
}

void MarchingCubesGridChunk::Unload() {
    if (m_Filter) m_Filter->SetSharedMesh(nullptr);
    m_Mesh.reset();
}

}  // namespace Corvane
