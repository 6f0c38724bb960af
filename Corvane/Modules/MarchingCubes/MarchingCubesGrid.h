#pragma once
// A box-shaped scalar field on a regular 3D lattice, meshed by marching cubes into "Chunk"
// children (one mesh, renderer and mesh collider each). Values of 1 and above are solid; the full
// value is 2. Spheres dug out of or filled into the field dirty the chunks that read the changed
// vertices (a vertex on a seam dirties every chunk holding it); UpdateGrid re-meshes just those,
// in chunk index order.
//
// Lattice: per axis v = worldSize x resolution (snapped down when within 1e-4 of a whole
// number), cells = ceil(v), vertices = cells + 1; vertex (x, y, z) at index x + y dimX + z dimX
// dimY, at local position step (x, y, z) - worldSize / 2 (the box centred on the object).
// Centres given to Dig, Fill and GetValueInsideSphere are world points, taken through the
// object's world-to-local transform; radii are in the object's local units.
#include <functional>
#include <span>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/ShadowCastingMode.h"
#include "engine/scene/Component.h"

namespace Corvane {

class MarchingCubesGridChunk;

class MarchingCubesGrid : public engine::Component {
public:
    enum class GridMode { Full = 0, Empty = 1 };
    // Faces of the grid a chunk lies on.
    enum BorderCase : int { MX = 1, X = 2, MY = 4, Y = 8, MZ = 16, Z = 32 };
    // (potential new value, old value, reference value) -> new value
    using NewValueGetter = float (*)(float potentialNewValue, float oldValue, float refValue);

    static constexpr float RADIUS_SEARCH_MULTIPLIER = 1.2f;
    static constexpr float DEFAULT_VALUE = 2.0f;

    bool m_AutoInitialize = false;
    GridMode m_GridMode = GridMode::Full;
    engine::Vector3 m_WorldSize{1.0f, 1.0f, 1.0f};
    int m_Resolution = 10;
    int m_MaxChunkSize = 5;
    float m_RoundedRectangleRadius = 0.0f;
    engine::Handle<engine::Material> m_Material;
    engine::ShadowCastingMode m_Shadows = engine::ShadowCastingMode::Off;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_AutoInitialize", m_AutoInitialize);
        v("m_GridMode", m_GridMode);
        v("m_WorldSize", m_WorldSize);
        v("m_Resolution", m_Resolution);
        v("m_MaxChunkSize", m_MaxChunkSize);
        v("m_RoundedRectangleRadius", m_RoundedRectangleRadius);
        v("m_Material", m_Material);
        v("m_Shadows", m_Shadows);
    }

    MarchingCubesGrid() = default;
    // A copy takes the settings only; it builds its own lattice and chunks when initialised.
    MarchingCubesGrid(const MarchingCubesGrid& other);
    MarchingCubesGrid& operator=(const MarchingCubesGrid&) = delete;

    void Awake() override;

    engine::Vector3 WorldSize() const { return m_WorldSize; }
    engine::Material* Material() const { return m_Material.Get(); }
    engine::ShadowCastingMode Shadows() const { return m_Shadows; }
    engine::Vector3Int MapDimensions() const { return m_mapDimensions; }
    engine::Vector3Int ChunkArraySize() const { return m_chunkArraySize; }
    // Chunk [x, y, z], or none outside the chunk array.
    MarchingCubesGridChunk* GetChunk(int x, int y, int z) const;
    // Every chunk in index order (x fastest, then y, then z).
    std::vector<MarchingCubesGridChunk*> Chunks() const;
    // Chunks waiting for UpdateGrid, in index order.
    std::vector<MarchingCubesGridChunk*> DirtyChunks() const;

    // Builds the lattice and the chunks, then Reset. A second call rebuilds from scratch.
    // A resolution or chunk size below 1, or a world size that is not positive, raises
    // std::invalid_argument and builds nothing.
    void Initialize();
    // Every vertex to the mode's start value (Full 2, Empty 0), then every chunk re-meshed.
    // Another mode raises "[Marching Cubes] Unexpected Grid Mode".
    void Reset();
    void RefreshAllChunks();
    void UpdateGrid();

    bool Dig(engine::Vector3 center, float radius);
    bool Fill(engine::Vector3 center, float radius);
    static float NewValueDig(float potentialNewValue, float oldValue, float refValue);
    static float NewValueFill(float potentialNewValue, float oldValue, float refValue);

    // The stored value, or the outside value for an index outside the lattice.
    float GetVertex(int x, int y, int z) const {
        if (x < 0 || y < 0 || z < 0 || x >= m_mapDimensions.x || y >= m_mapDimensions.y || z >= m_mapDimensions.z)
            return GetOutsideValue();
        return m_vertexMap[static_cast<std::size_t>(x + y * m_mapDimensions.x +
                                                    z * m_mapDimensions.x * m_mapDimensions.y)];
    }
    // 1 when solid (value >= 1), else 0.
    int GetVertexValue(int x, int y, int z) const { return GetVertexValue(GetVertex(x, y, z)); }
    static int GetVertexValue(float f) { return f >= 1.0f ? 1 : 0; }
    // What lattice reads outside the grid see: the lowest float, or 0.45 for a rounded grid.
    float GetOutsideValue() const { return m_RoundedRectangleRadius > 0.0f ? 0.45f : -3.40282347e38f; }
    std::span<const float> VertexMap() const { return m_vertexMap; }

    // v becomes 2 - v everywhere; nothing is marked dirty.
    void Reverse();
    // Solid vertices strictly inside the sphere.
    float GetValueInsideSphere(engine::Vector3 center, float radius) const;
    float GetNormalizedValueInsideSphere(engine::Vector3 center, float radius) const;

    // The mean of the world bounds centres of the chunks holding geometry; the grid object's
    // world position when none does.
    engine::Vector3 GetCenter() const;
    // Destroys every chunk's mesh, then the grid's object.
    void Unload();

private:
    void AlterGrid(engine::Vector3 center, float radius, NewValueGetter getter);
    // The centre in lattice units and the radius in lattice cells.
    void ToLattice(engine::Vector3 center, float radius, engine::Vector3& c, float& r) const;
    void MarkDirtyRange(const int lo[3], const int hi[3]);
    void MarkDirty(int chunkIndex);
    void DestroyChunks();

    engine::Vector3Int m_mapDimensions;
    std::vector<float> m_vertexMap;
    std::vector<engine::Handle<MarchingCubesGridChunk>> m_chunks;
    engine::Vector3Int m_chunkArraySize;
    std::vector<char> m_dirtyFlags;
    std::vector<int> m_dirtyChunks;
};

inline std::span<const engine::EnumName> EnumNames(MarchingCubesGrid::GridMode) {
    static constexpr engine::EnumName names[] = {{"Full", MarchingCubesGrid::GridMode::Full},
                                                 {"Empty", MarchingCubesGrid::GridMode::Empty}};
    return names;
}

}  // namespace Corvane
