#pragma once
// One chunk of a marching-cubes grid: the cells between its lattice vertices (plus one outer
// layer on the grid's faces, which reads the outside value so the surface closes there), meshed
// into its own mesh, renderer and mesh collider. Triangles do not share vertices.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace Corvane {

class MarchingCubesGrid;

class MarchingCubesGridChunk : public engine::Component {
public:
    engine::Handle<engine::MeshFilter> m_Filter;
    engine::Handle<engine::MeshRenderer> m_Renderer;
    engine::Handle<engine::MeshCollider> m_MeshCollider;
    engine::Vector3Int m_Offset;
    engine::Vector3Int m_Size;
    float m_ResolutionStep = 0.1f;
    engine::Handle<MarchingCubesGrid> m_ParentGrid;
    std::unique_ptr<engine::Mesh> m_Mesh;
    std::vector<engine::Vector3> m_Vertices;
    std::vector<int> m_Triangles;
    int m_BorderCase = 0;

    // Adds the filter, renderer and collider, and places the object in the grid.
    void Initialize(engine::Vector3Int offset, engine::Vector3Int size, float resolutionStep, int borderCase,
                    MarchingCubesGrid& grid);
    // BuildGeometry, then the mesh, its normals, the collider, the material and the shadow mode.
    void UpdateMesh();
    // Marches the chunk's cells into m_Vertices and m_Triangles, touching nothing else.
    void BuildGeometry();
    // Destroys the mesh.
    void Unload();

    // The grid's value at offset + (x, y, z).
    float GetVertex(int x, int y, int z) const;
    // The lattice position of offset + (x, y, z) in the grid object's space.
    engine::Vector3 GetWorldVertex(int x, int y, int z) const;
    // The iso-1 point between p (value a) and q (value b).
    static engine::Vector3 InterpolateVertex(engine::Vector3 p, engine::Vector3 q, float a, float b);
    void DrawTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);

    engine::Mesh* mesh() const { return m_Mesh.get(); }
};

}  // namespace Corvane
