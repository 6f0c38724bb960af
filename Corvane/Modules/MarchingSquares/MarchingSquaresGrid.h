#pragma once
// A rectangular scalar field in the object's local XY plane, meshed by marching squares into
// "Chunk" children. Values of 1 and above are solid; the full value is 2. Disks and turned
// rectangles dig it; the grid keeps the running total of every value. Add-ons on the same object
// (MarchingSquaresComponent: depth walls, region labels) are set up when the grid is built and
// updated before each re-mesh.
//
// Lattice as for the marching-cubes grid: per axis v = worldSize x resolution (snapped down when
// within 1e-4 of a whole number), vertices = ceil(v) + 1; vertex (x, y) at index x + y dimX and
// local position step (x, y) - worldSize / 2. A changed vertex on a chunk seam dirties every
// chunk that holds it; UpdateGrid re-meshes the dirty chunks in index order.
#include <span>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/ShadowCastingMode.h"
#include "engine/scene/Component.h"

namespace Corvane {

class MarchingSquaresGridChunk;
class MarchingSquaresComponent;

class MarchingSquaresGrid : public engine::Component {
public:
    static constexpr float DEFAULT_VALUE = 2.0f;

    engine::Vector2 m_WorldSize{1.0f, 1.0f};
    int m_Resolution = 10;
    int m_MaxChunkSize = 5;
    float m_RoundedRectangleRadius = 0.0f;
    engine::Handle<engine::Material> m_Material;
    engine::ShadowCastingMode m_CastShadows = engine::ShadowCastingMode::Off;
    bool m_AddCollider = true;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_WorldSize", m_WorldSize);
        v("m_Resolution", m_Resolution);
        v("m_MaxChunkSize", m_MaxChunkSize);
        v("m_RoundedRectangleRadius", m_RoundedRectangleRadius);
        v("m_Material", m_Material);
        v("m_CastShadows", m_CastShadows);
        v("m_AddCollider", m_AddCollider);
    }

    MarchingSquaresGrid() = default;
    // A copy takes the settings only; it builds its own lattice and chunks when it wakes.
    MarchingSquaresGrid(const MarchingSquaresGrid& other);
    MarchingSquaresGrid& operator=(const MarchingSquaresGrid&) = delete;

    // Builds the grid (add-ons on the object must be there by then).
    void Awake() override { Initialize(); }

    engine::Vector2 WorldSize() const { return m_WorldSize; }
    engine::Material* Material() const { return m_Material.Get(); }
    engine::ShadowCastingMode CastShadows() const { return m_CastShadows; }
    bool AddCollider() const { return m_AddCollider; }
    engine::Vector2Int MapDimensions() const { return m_mapDimensions; }
    engine::Vector2Int ChunkArraySize() const { return m_chunkArraySize; }
    float TotalValue() const { return m_totalValue; }
    std::span<const float> VertexMap() const { return m_vertexMap; }
    MarchingSquaresGridChunk* GetChunk(int x, int y) const;
    // Every chunk in index order (x fastest).
    std::vector<MarchingSquaresGridChunk*> Chunks() const;
    std::vector<MarchingSquaresGridChunk*> DirtyChunks() const;

    // Lattice, chunks and add-ons, then Reset. A resolution or chunk size below 1, or a world size
    // that is not positive, raises std::invalid_argument and builds nothing.
    void Initialize();
    // Every value to 2 (rounded corners with a radius), the total recounted, every chunk re-meshed.
    void Reset();
    void RefreshAllChunks();
    void UpdateGrid();
    // Destroys every chunk's mesh, then the grid's object.
    void Unload();
    // The mean of the world bounds centres of the chunks holding geometry; the grid object's
    // world position when none does.
    engine::Vector3 GetCenter() const;

    // std::out_of_range outside the lattice. SetVertex keeps the total and dirties the chunks.
    float GetVertex(int x, int y) const;
    void SetVertex(int x, int y, float value);
    int GetVertexValue(int x, int y) const { return GetVertexValue(GetVertex(x, y)); }
    static int GetVertexValue(float f) { return f >= 1.0f ? 1 : 0; }

    // A disk (world centre, radius in local units); returns the change of the total (<= 0).
    float Dig(engine::Vector3 center, float radius);
    // A rectangle of worldSize turned by angle degrees counter-clockwise; returns the change.
    float Dig(engine::Vector3 center, engine::Vector2 worldSize, float angle);
    // The sum of (value - threshold) over the vertices inside the disk holding at least threshold.
    float GetMatterInsideDisk(engine::Vector3 center, float radius, float threshold) const;

private:
    // The centre in lattice units.
    engine::Vector2 ToLattice(engine::Vector3 center) const;
    void MarkDirtyRow(int y, int xFrom, int xTo);
    void MarkDirty(int chunkX, int chunkY);
    // Chunk indices holding vertex index v along an axis of `count` chunks.
    void ChunksHolding(int v, int count, int& first, int& last) const;
    void DestroyChunks();

    engine::Vector2Int m_mapDimensions;
    std::vector<float> m_vertexMap;
    std::vector<engine::Handle<MarchingSquaresGridChunk>> m_chunks;
    engine::Vector2Int m_chunkArraySize;
    std::vector<char> m_dirtyFlags;
    std::vector<int> m_dirtyChunks;
    std::vector<engine::Handle<MarchingSquaresComponent>> m_components;
    float m_totalValue = 0.0f;
};

}  // namespace Corvane
