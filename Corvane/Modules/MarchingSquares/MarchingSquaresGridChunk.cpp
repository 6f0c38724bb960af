/*
 * Turns a rectangle of grid vertices into a mesh by marching squares, cutting the cell edges where
 * the value reaches 1. Initialize creates the components and the mesh and places the chunk, so it
 * has to run before UpdateMesh, which rebuilds the geometry from the grid's current values. For
 * each cell UpdateMesh picks a case from the four corners and calls Triangle, Quad or Pentagon.
 * These append to shared vertex, UV and index lists, which then go to the mesh and the collider.
 * After Unload has dropped the mesh, UpdateMesh returns at once.
 */
#include "Corvane/Modules/MarchingSquares/MarchingSquaresGridChunk.h"

#include "Corvane/Modules/MarchingSquares/MarchingSquaresDepth.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresGrid.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Corvane {

namespace {

using engine::Vector3;

}  // namespace

void MarchingSquaresGridChunk::Initialize(engine::Vector2Int offset, engine::Vector2Int size, float resolutionStep,
                                          MarchingSquaresGrid& grid) {
    engine::GameObject* go = gameObject();
    m_Filter = engine::Handle<engine::MeshFilter>(go->AddComponent<engine::MeshFilter>());
    m_Renderer = engine::Handle<engine::MeshRenderer>(go->AddComponent<engine::MeshRenderer>());
    m_Renderer->SetShadowCastingMode(grid.CastShadows());
    // HasDepth reads this handle, so it has to be set before the submesh count is chosen from it.
    m_DepthComponent = engine::Handle<MarchingSquaresDepth>(grid.GetComponent<MarchingSquaresDepth>());
    if (grid.AddCollider())
        m_MeshCollider = engine::Handle<engine::MeshCollider>(go->AddComponent<engine::MeshCollider>());
    m_SubMeshCount = HasDepth() ? 2 : 1;
    m_Mesh = std::make_unique<engine::Mesh>("Chunk");
    m_Mesh->SetSubMeshCount(m_SubMeshCount);
    // One slot per submesh, so that UpdateMesh can write slot 1 when there is depth.
    m_Materials.assign(static_cast<std::size_t>(m_SubMeshCount), nullptr);
    m_Filter->SetSharedMesh(m_Mesh.get());
    m_Offset = offset;
    m_Size = size;
    m_ResolutionStep = resolutionStep;
    m_ParentGrid = engine::Handle<MarchingSquaresGrid>(&grid);
    const engine::Vector2 world = grid.WorldSize();
    // The chunk's origin is the middle of its vertices, measured from the middle of the grid. With
    // offset 0, size 11, step 0.1 and a world width of 2, x is (0 + 5) * 0.1 - 1 = -0.5; the first
    // vertex, at local -0.5, then lands on the grid's left edge at -1.
    transform()->SetLocalPosition(Vector3(
        (static_cast<float>(offset.x) + static_cast<float>(size.x - 1) / 2.0f) * resolutionStep - world.x / 2.0f,
        (static_cast<float>(offset.y) + static_cast<float>(size.y - 1) / 2.0f) * resolutionStep - world.y / 2.0f,
        0.0f));
    transform()->SetLocalRotation(engine::Quaternion::identity);
    go->SetLayer(grid.gameObject()->layer());
}

// Linear interpolation: values 0.5 at q and 1.5 at p give 0.5 / 1 = 0.5, the midpoint. The clamp
// keeps the point on the edge. fq and fp must differ, since their difference is the divisor.
Vector3 MarchingSquaresGridChunk::IsoPoint(Vector3 q, float fq, Vector3 p, float fp) {
    return q + (p - q) * engine::Mathf::Clamp01((1.0f - fq) / (fp - fq));
}

bool MarchingSquaresGridChunk::BackFaces() const { return m_DepthComponent && m_DepthComponent->BackFaces(); }

int MarchingSquaresGridChunk::AddFaceVertices(std::initializer_list<Vector3> points) {
    const int first = static_cast<int>(m_Vertices.size());
    for (const Vector3& p : points) {
        m_Vertices.push_back(p);
        m_UVs.emplace_back((p.x + m_localPosition.x + m_gridSize.x / 2.0f) / m_gridSize.x,
                           (p.y + m_localPosition.y + m_gridSize.y / 2.0f) / m_gridSize.y);
    }
    return first;
}

// The callers pass an order that runs round the outline the other way. The same index pattern as
// on the front then winds the triangles in reverse, and the back faces away from the front.
int MarchingSquaresGridChunk::AddBackVertices(int front, std::initializer_list<int> order) {
    const int first = static_cast<int>(m_Vertices.size());
    for (int i : order) {
        const std::size_t source = static_cast<std::size_t>(front + i);
        const Vector3 moved = m_Vertices[source] + m_DepthVector;
        const engine::Vector2 uv = m_UVs[source];
        m_Vertices.push_back(moved);
        m_UVs.push_back(uv);
    }
    return first;
}

void MarchingSquaresGridChunk::AddTriangle(int submesh, int a, int b, int c) {
    auto& list = m_Triangles[static_cast<std::size_t>(submesh)];
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
}

// Each wall brings four vertices of its own, because its UVs are (0, 0) while face vertices at the
// same places carry grid UVs. The corners must be given in order round the wall, as it is split
// along v0-v2.
void MarchingSquaresGridChunk::Wall(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3) {
    const int first = static_cast<int>(m_Vertices.size());
    for (const Vector3& v : {v0, v1, v2, v3}) {
        m_Vertices.push_back(v);
        m_UVs.emplace_back(0.0f, 0.0f);
    }
    AddTriangle(1, first, first + 1, first + 2);
    AddTriangle(1, first, first + 2, first + 3);
}

// a is the solid corner, b and c its two empty neighbours; the face is a with the cut points on
// both edges. With depth, the cut and both cell sides get a wall.
void MarchingSquaresGridChunk::Triangle(const Corner& a, const Corner& b, const Corner& c) {
    const Vector3 pb = IsoPoint(b.p, b.f, a.p, a.f);
    const Vector3 pc = IsoPoint(c.p, c.f, a.p, a.f);
    const int face = AddFaceVertices({a.p, pb, pc});
    AddTriangle(0, face, face + 1, face + 2);
    if (!HasDepth()) return;
    const Vector3 D = m_DepthVector;
    Wall(pc, pb, pb + D, pc + D);
    Wall(a.p + D, pb + D, pb, a.p);
    Wall(a.p + D, a.p, pc, pc + D);
    if (BackFaces()) {
        const int back = AddBackVertices(face, {0, 2, 1});
        AddTriangle(0, back, back + 1, back + 2);
    }
}

// a and b are the solid corners, c lies next to b and d next to a. The outline is a, b, the cut on
// b-c and the cut on a-d, split along a-pcb.
void MarchingSquaresGridChunk::Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    const Vector3 pcb = IsoPoint(c.p, c.f, b.p, b.f);
    const Vector3 pda = IsoPoint(d.p, d.f, a.p, a.f);
    const int face = AddFaceVertices({a.p, b.p, pcb, pda});
    AddTriangle(0, face, face + 1, face + 2);
    AddTriangle(0, face, face + 2, face + 3);
    if (!HasDepth()) return;
    bool walls = true;
    if (c.f * d.f == 1.0f && a.f * b.f == 0.0f) {
        // A whole cell: walls only on the grid's border. The test is on the UVs of its first and
        // third corners, in double precision as they were computed in float.
        const engine::Vector2 first = m_UVs[static_cast<std::size_t>(face)];
        const engine::Vector2 third = m_UVs[static_cast<std::size_t>(face + 2)];
        // For a whole cell the first corner is its lower left and the third its upper right, so
        // these tests find the left, bottom, right and top borders in turn. One hit is enough for
        // all four walls; inner cells get none, which avoids walls between solid neighbours.
        walls = static_cast<double>(first.x) < 1e-7 || static_cast<double>(first.y) < 1e-7 ||
                static_cast<double>(third.x) > 0.999999999 || static_cast<double>(third.y) > 0.999999999;
    }
    const Vector3 D = m_DepthVector;
    if (walls) {
        Wall(b.p, b.p + D, pcb + D, pcb);
        Wall(pda, pcb, pcb + D, pda + D);
        Wall(a.p + D, b.p + D, b.p, a.p);
        Wall(a.p + D, a.p, pda, pda + D);
    }
    if (BackFaces()) {
        const int back = AddBackVertices(face, {1, 0, 3, 2});
        AddTriangle(0, back, back + 1, back + 2);
        AddTriangle(0, back, back + 2, back + 3);
    }
}

// c is the one empty corner, b and d are its neighbours and a lies opposite. Cutting c off leaves
// five points, covered by three triangles that meet at pcb, and with depth each of the five sides
// gets a wall.
void MarchingSquaresGridChunk::Pentagon(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    const Vector3 pcb = IsoPoint(c.p, c.f, b.p, b.f);
    const Vector3 pcd = IsoPoint(c.p, c.f, d.p, d.f);
    const int face = AddFaceVertices({a.p, b.p, pcb, pcd, d.p});
    AddTriangle(0, face, face + 1, face + 2);
    AddTriangle(0, face + 2, face + 4, face);
    AddTriangle(0, face + 2, face + 3, face + 4);
    if (!HasDepth()) return;
    const Vector3 D = m_DepthVector;
    Wall(a.p + D, b.p + D, b.p, a.p);
    Wall(a.p + D, a.p, d.p, d.p + D);
    Wall(d.p + D, d.p, pcd, pcd + D);
    Wall(pcb, pcb + D, pcd + D, pcd);
    Wall(b.p, b.p + D, pcb + D, pcb);
    if (BackFaces()) {
        const int back = AddBackVertices(face, {1, 0, 4, 3, 2});
        AddTriangle(0, back, back + 1, back + 2);
        AddTriangle(0, back + 2, back + 4, back);
        AddTriangle(0, back + 2, back + 3, back + 4);
    }
}

void MarchingSquaresGridChunk::UpdateMesh() {
    MarchingSquaresGrid* grid = m_ParentGrid.Get();
    // The grid handle may have become empty, and m_Mesh is null before Initialize and after
    // Unload.
    if (!grid || !m_Mesh) return;
    m_Mesh->Clear();
    for (auto& list : m_Triangles) list.clear();
    m_Vertices.clear();
    m_UVs.clear();
    // The depth vector, position and grid size are read afresh before any cell is meshed, because
    // the helpers below take them from the members.
    if (HasDepth()) m_DepthVector = m_DepthComponent->DepthVector();
    m_localPosition = transform()->localPosition();
    m_gridSize = grid->WorldSize();

    // m_Size counts vertices, not cells: 11 vertices make 10 cells, and halfX is 5. Subtracting it
    // centres the points on the chunk's origin.
    const float halfX = static_cast<float>(m_Size.x - 1) / 2.0f, halfY = static_cast<float>(m_Size.y - 1) / 2.0f;
    auto corner = [&](int x, int y) {
        return Corner{Vector3(m_ResolutionStep * (static_cast<float>(x) - halfX),
                              m_ResolutionStep * (static_cast<float>(y) - halfY), 0.0f),
                      grid->GetVertex(m_Offset.x + x, m_Offset.y + y)};
    };
    for (int y = 0; y < m_Size.y - 1; ++y) {
        for (int x = 0; x < m_Size.x - 1; ++x) {
            const Corner c00 = corner(x, y), c10 = corner(x + 1, y), c01 = corner(x, y + 1), c11 = corner(x + 1, y + 1);
            // One bit per corner: 1 lower left, 2 lower right, 4 upper left, 8 upper right. If
            // just the two lower corners are solid, the index is 1 + 2 = 3, a Quad across the
            // bottom.
            const int index =
                MarchingSquaresGrid::GetVertexValue(c00.f) + 2 * MarchingSquaresGrid::GetVertexValue(c10.f) +
                4 * MarchingSquaresGrid::GetVertexValue(c01.f) + 8 * MarchingSquaresGrid::GetVertexValue(c11.f);
            switch (index) {
                case 0: break;
                case 1: Triangle(c00, c01, c10); break;
                case 2: Triangle(c10, c00, c11); break;
                case 4: Triangle(c01, c11, c00); break;
                case 8: Triangle(c11, c10, c01); break;
                case 3: Quad(c10, c00, c01, c11); break;
                case 5: Quad(c00, c01, c11, c10); break;
                case 10: Quad(c11, c10, c00, c01); break;
                case 12: Quad(c01, c11, c10, c00); break;
                // Two solid corners on a diagonal stay separate pieces, here and in case 9. This
                // agrees with the 4-connected labels, which do not join diagonal neighbours
                // either.
                case 6:
                    Triangle(c10, c00, c11);
                    Triangle(c01, c11, c00);
                    break;
                case 9:
                    Triangle(c00, c01, c10);
                    Triangle(c11, c10, c01);
                    break;
                case 7: Pentagon(c00, c01, c11, c10); break;
                case 11: Pentagon(c10, c00, c01, c11); break;
                case 13: Pentagon(c01, c11, c10, c00); break;
                case 14: Pentagon(c11, c10, c00, c01); break;
                // The values 0, 0, 1, 1 replace the real ones to mark a whole cell for Quad. They
                // also put the cut points exactly on the corners: for c the factor is (1 - 1) / (0
                // - 1), which is zero, so pcb is c11.
                case 15: Quad({c00.p, 0.0f}, {c01.p, 0.0f}, {c11.p, 1.0f}, {c10.p, 1.0f}); break;
                default: break;
            }
        }
    }

    // The list holds face and wall vertices together, as the indices of both submeshes count from
    // its start.
    m_Mesh->SetVertices(m_Vertices);
    m_Mesh->SetSubMeshCount(m_SubMeshCount);
    m_Mesh->SetTriangles(m_Triangles[0], 0);
    m_Mesh->SetUVs(0, m_UVs);
    m_Materials[0] = grid->Material();
    if (HasDepth()) m_Materials[1] = m_DepthComponent->DepthMaterial();
    if (m_Renderer) m_Renderer->SetSharedMaterials(m_Materials);
    // The collider holds the faces: it takes the mesh before the walls are added.
    if (m_MeshCollider) m_MeshCollider->SetMesh(m_Vertices, m_Triangles[0]);
    // Has to come before the normals are computed, so that the walls are included.
    if (HasDepth()) m_Mesh->SetTriangles(m_Triangles[1], 1);
    m_Mesh->RecalculateNormals();
}

void MarchingSquaresGridChunk::Unload() {
    // The filter was given a plain pointer to a mesh that the chunk owns, so it is detached before
    // the mesh is destroyed.
    if (m_Filter) m_Filter->SetSharedMesh(nullptr);
    m_Mesh.reset();
}

}  // namespace Corvane
