#pragma once
// One chunk of a marching-squares grid: its cells meshed into faces (submesh 0, UVs mapping once
// across the whole grid) and, with a depth add-on, walls (submesh 1) and back faces. No vertex
// is shared between the cells' pieces.
#include <array>
#include <memory>
#include <vector>

#include "Corvane/Modules/MarchingSquares/MarchingSquaresDepth.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace Corvane {

class MarchingSquaresGrid;

class MarchingSquaresGridChunk : public engine::Component {
public:
    engine::Handle<engine::MeshFilter> m_Filter;
    engine::Handle<engine::MeshRenderer> m_Renderer;
    engine::Handle<engine::MeshCollider> m_MeshCollider;
    engine::Vector2Int m_Offset;
    engine::Vector2Int m_Size;
    float m_ResolutionStep = 0.1f;
    engine::Handle<MarchingSquaresGrid> m_ParentGrid;
    std::unique_ptr<engine::Mesh> m_Mesh;
    int m_SubMeshCount = 1;
    std::vector<engine::Vector3> m_Vertices;
    std::array<std::vector<int>, 2> m_Triangles;
    std::vector<engine::Vector2> m_UVs;
    std::vector<engine::Material*> m_Materials;
    engine::Handle<MarchingSquaresDepth> m_DepthComponent;
    engine::Vector3 m_DepthVector;

    void Initialize(engine::Vector2Int offset, engine::Vector2Int size, float resolutionStep,
                    MarchingSquaresGrid& grid);
    void UpdateMesh();
    void Unload();
    engine::Mesh* mesh() const { return m_Mesh.get(); }

    // The iso-1 point on the edge from an empty corner q to a solid corner p.
    static engine::Vector3 IsoPoint(engine::Vector3 q, float fq, engine::Vector3 p, float fp);

private:
    struct Corner {
        engine::Vector3 p;
        float f;
    };
    void Triangle(const Corner& a, const Corner& b, const Corner& c);
    void Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d);
    void Pentagon(const Corner& a, const Corner& b, const Corner& c, const Corner& d);
    // Appends face vertices with their UVs; returns the first index.
    int AddFaceVertices(std::initializer_list<engine::Vector3> points);
    // Appends the back face: the given front vertices moved by the depth vector, with their UVs,
    // in the given order.
    int AddBackVertices(int front, std::initializer_list<int> order);
    void AddTriangle(int submesh, int a, int b, int c);
    void Wall(engine::Vector3 v0, engine::Vector3 v1, engine::Vector3 v2, engine::Vector3 v3);
    bool HasDepth() const { return static_cast<bool>(m_DepthComponent); }
    bool BackFaces() const;

    engine::Vector3 m_localPosition;
    engine::Vector2 m_gridSize;
};

}  // namespace Corvane
