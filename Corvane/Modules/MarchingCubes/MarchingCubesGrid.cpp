/*
 * Drives a volume whose vertex values are edited by spheres and whose meshes catch up later.
 * Initialize sizes the lattice, creates a child object per chunk and ends in Reset, which fills
 * the field and meshes everything. Dig and Fill share AlterGrid: it converts the sphere to lattice
 * units, rewrites the vertices in a clipped box and marks the chunks that read them. The dirty
 * flags and the dirty list describe the same set of chunks, and edits stay invisible until
 * UpdateGrid is called.
 */
#include "Corvane/Modules/MarchingCubes/MarchingCubesGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "Corvane/Modules/Core/VectorExtensions.h"
#include "Corvane/Modules/MarchingCubes/MarchingCubesGridChunk.h"
#include "engine/compat/Errors.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"

namespace Corvane {

namespace {

// Lattice vertices along one axis.
int VertexCount(float worldSize, int resolution) {
    // World size 1 at resolution 10 gives 10 cells and 11 vertices; size 1.05 gives 10.5, rounded
    // up to 11 cells and 12 vertices.
    float v = worldSize * static_cast<float>(resolution);
    const float floor = std::floor(v);
    // Float error such as 10.00001 would otherwise be rounded up to a whole extra cell.
    if (v - floor < 0.0001f) v = floor;
    return static_cast<int>(std::ceil(v)) + 1;
}

// Rounds up over cells, not vertices: with chunks of 5, 11 vertices are 10 cells and give 14 / 5 =
// 2 chunks, while 12 vertices give 15 / 5 = 3.
int ChunkCount(int vertices, int maxChunkSize) { return (vertices - 1 + maxChunkSize - 1) / maxChunkSize; }

float Component3(engine::Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
int Component3(engine::Vector3Int v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

// A setting added to the class has to be listed here too, or copies get its default value.
MarchingCubesGrid::MarchingCubesGrid(const MarchingCubesGrid& other)
    : engine::Component(other),
      m_AutoInitialize(other.m_AutoInitialize),
      m_GridMode(other.m_GridMode),
      m_WorldSize(other.m_WorldSize),
      m_Resolution(other.m_Resolution),
      m_MaxChunkSize(other.m_MaxChunkSize),
      m_RoundedRectangleRadius(other.m_RoundedRectangleRadius),
      m_Material(other.m_Material),
      m_Shadows(other.m_Shadows) {}

void MarchingCubesGrid::Awake() {
    // Without this the lattice stays empty, and edits and sphere queries do nothing until
    // Initialize is called.
    if (m_AutoInitialize) Initialize();
}

MarchingCubesGridChunk* MarchingCubesGrid::GetChunk(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= m_chunkArraySize.x || y >= m_chunkArraySize.y || z >= m_chunkArraySize.z)
        return nullptr;
    return m_chunks[static_cast<std::size_t>(x + y * m_chunkArraySize.x + z * m_chunkArraySize.x * m_chunkArraySize.y)]
        .Get();
}

std::vector<MarchingCubesGridChunk*> MarchingCubesGrid::Chunks() const {
    std::vector<MarchingCubesGridChunk*> chunks;
    chunks.reserve(m_chunks.size());
    for (const auto& chunk : m_chunks) chunks.push_back(chunk.Get());
    return chunks;
}

std::vector<MarchingCubesGridChunk*> MarchingCubesGrid::DirtyChunks() const {
    // Sorts a copy, because the list is in marking order and this method is const.
    std::vector<int> order = m_dirtyChunks;
    std::sort(order.begin(), order.end());
    std::vector<MarchingCubesGridChunk*> chunks;
    for (int index : order) chunks.push_back(m_chunks[static_cast<std::size_t>(index)].Get());
    return chunks;
}

void MarchingCubesGrid::DestroyChunks() {
    for (auto& handle : m_chunks) {
        if (MarchingCubesGridChunk* chunk = handle.Get()) {
            chunk->Unload();
            engine::Destroy(chunk->gameObject());
        }
    }
    m_chunks.clear();
    // Old indexes must not survive: the next chunk array may be smaller.
    m_dirtyFlags.clear();
    m_dirtyChunks.clear();
}

void MarchingCubesGrid::Initialize() {
    if (m_Resolution < 1 || m_MaxChunkSize < 1)
        throw std::invalid_argument("[Marching Cubes] Resolution and chunk size must be at least 1");
    // Written as a negated test so that NaN, which fails every comparison, is rejected as well.
    if (!(m_WorldSize.x > 0.0f && m_WorldSize.y > 0.0f && m_WorldSize.z > 0.0f))
        throw std::invalid_argument("[Marching Cubes] World size must be positive");
    // Comes after the checks, so bad settings throw with the existing grid still intact.
    DestroyChunks();

    m_mapDimensions =
        engine::Vector3Int(VertexCount(m_WorldSize.x, m_Resolution), VertexCount(m_WorldSize.y, m_Resolution),
                           VertexCount(m_WorldSize.z, m_Resolution));
    m_vertexMap.assign(static_cast<std::size_t>(m_mapDimensions.x) * static_cast<std::size_t>(m_mapDimensions.y) *
                           static_cast<std::size_t>(m_mapDimensions.z),
                       0.0f);
    m_chunkArraySize =
        engine::Vector3Int(ChunkCount(m_mapDimensions.x, m_MaxChunkSize), ChunkCount(m_mapDimensions.y, m_MaxChunkSize),
                           ChunkCount(m_mapDimensions.z, m_MaxChunkSize));
    m_chunks.assign(static_cast<std::size_t>(m_chunkArraySize.x * m_chunkArraySize.y * m_chunkArraySize.z), {});
    m_dirtyFlags.assign(m_chunks.size(), 0);

    const float step = 1.0f / static_cast<float>(m_Resolution);
    const engine::Vector3Int dims = m_mapDimensions;
    for (int oz = 0; oz < dims.z - 1; oz += m_MaxChunkSize) {
        for (int oy = 0; oy < dims.y - 1; oy += m_MaxChunkSize) {
            for (int ox = 0; ox < dims.x - 1; ox += m_MaxChunkSize) {
                const engine::Vector3Int offset(ox, oy, oz);
                const engine::Vector3Int index(ox / m_MaxChunkSize, oy / m_MaxChunkSize, oz / m_MaxChunkSize);
                // One vertex more than the chunk has cells, so neighbours share the vertices on
                // their seam. With 12 vertices and chunks of 5, offsets 0, 5 and 10 get sizes 6, 6
                // and 2.
                const engine::Vector3Int size(std::min(m_MaxChunkSize + 1, dims.x - ox),
                                              std::min(m_MaxChunkSize + 1, dims.y - oy),
                                              std::min(m_MaxChunkSize + 1, dims.z - oz));
                // Opposite faces can be set together: a grid made of a single chunk gets all six
                // bits, 63.
                int border = 0;
                if (index.x == 0) border |= MX;
                if (index.x == m_chunkArraySize.x - 1) border |= X;
                if (index.y == 0) border |= MY;
                if (index.y == m_chunkArraySize.y - 1) border |= Y;
                if (index.z == 0) border |= MZ;
                if (index.z == m_chunkArraySize.z - 1) border |= Z;
                engine::GameObject* child = engine::GameObject::Create("Chunk", transform());
                auto* chunk = child->AddComponent<MarchingCubesGridChunk>();
                chunk->Initialize(offset, size, step, border, *this);
                m_chunks[static_cast<std::size_t>(index.x + index.y * m_chunkArraySize.x +
                                                  index.z * m_chunkArraySize.x * m_chunkArraySize.y)] =
                    engine::Handle<MarchingCubesGridChunk>(chunk);
            }
        }
    }
    if (m_RoundedRectangleRadius > 0.0f)
        transform()->SetLocalScale(transform()->localScale() * (1.0f - 1.0f / static_cast<float>(m_Resolution)));
    // Needs the lattice, the flags and every chunk in place, as it fills and meshes them all.
    Reset();
}

void MarchingCubesGrid::Reset() {
    float value = 0.0f;
    switch (m_GridMode) {
        case GridMode::Full: value = DEFAULT_VALUE; break;
        case GridMode::Empty: value = 0.0f; break;
        // Thrown before the fill, so the field keeps its values.
        default: throw engine::InvalidOperationError("[Marching Cubes] Unexpected Grid Mode");
    }
    std::fill(m_vertexMap.begin(), m_vertexMap.end(), value);
    RefreshAllChunks();
    UpdateGrid();
}

void MarchingCubesGrid::RefreshAllChunks() {
    for (std::size_t i = 0; i < m_chunks.size(); ++i) MarkDirty(static_cast<int>(i));
}

void MarchingCubesGrid::MarkDirty(int chunkIndex) {
    char& flag = m_dirtyFlags[static_cast<std::size_t>(chunkIndex)];
    // Keeps an index from entering the list twice when several edits touch the same chunk between
    // updates.
    if (flag) return;
    flag = 1;
    m_dirtyChunks.push_back(chunkIndex);
}

void MarchingCubesGrid::UpdateGrid() {
    std::sort(m_dirtyChunks.begin(), m_dirtyChunks.end());
    for (int index : m_dirtyChunks) {
        if (MarchingCubesGridChunk* chunk = m_chunks[static_cast<std::size_t>(index)].Get()) chunk->UpdateMesh();
        // Cleared along with the list even if the chunk is gone; a flag left set would make
        // MarkDirty ignore this index from then on.
        m_dirtyFlags[static_cast<std::size_t>(index)] = 0;
    }
    m_dirtyChunks.clear();
}

// The potential value is squared distance over squared radius: 0 at the centre, 0.25 at half the
// radius, 1 on the sphere. Taking the minimum means digging can lower a vertex but not raise it.
float MarchingCubesGrid::NewValueDig(float potentialNewValue, float oldValue, float refValue) {
    (void)refValue;
    return std::min(potentialNewValue, oldValue);
}

// Mirrors the dig: half the radius gives 2 - 0.25 = 1.75 and the sphere itself gives 1, still
// solid. The maximum keeps a fill from lowering what is there.
float MarchingCubesGrid::NewValueFill(float potentialNewValue, float oldValue, float refValue) {
    return std::max(refValue - potentialNewValue, oldValue);
}

// Changes values and marks chunks without meshing, so several edits can share one UpdateGrid. The
// result is true even when the sphere misses the grid.
bool MarchingCubesGrid::Dig(engine::Vector3 center, float radius) {
    AlterGrid(center, radius, &NewValueDig);
    return true;
}

bool MarchingCubesGrid::Fill(engine::Vector3 center, float radius) {
    AlterGrid(center, radius, &NewValueFill);
    return true;
}

void MarchingCubesGrid::ToLattice(engine::Vector3 center, float radius, engine::Vector3& c, float& r) const {
    const engine::Vector3 local = transform()->InverseTransformPoint(center);
    const float res = static_cast<float>(m_Resolution);
    // Adding half the world size moves the origin from the box centre to vertex (0, 0, 0). For
    // size 1 at resolution 10, local 0 becomes 5 and a radius of 0.2 becomes 2.
    c = engine::Vector3((local.x + m_WorldSize.x / 2.0f) * res, (local.y + m_WorldSize.y / 2.0f) * res,
                        (local.z + m_WorldSize.z / 2.0f) * res);
    r = res * radius;
}

void MarchingCubesGrid::AlterGrid(engine::Vector3 center, float radius, NewValueGetter getter) {
    if (m_vertexMap.empty()) return;
    engine::Vector3 c;
    float r = 0.0f;
    ToLattice(center, radius, c, r);
    // Reaches past the sphere so that vertices just outside it are graded too, not left at their
    // old value beside a sharp edge.
    const float halfBox = r * RADIUS_SEARCH_MULTIPLIER;
    int lo[3], hi[3];
    for (int axis = 0; axis < 3; ++axis) {
        const float ca = Component3(c, axis);
        lo[axis] = std::max(0, engine::Mathf::FloorToInt(ca - halfBox));
        // The upper bound is exclusive. Centre 5 and radius 2 give a half box of 2.4, so lo is 2,
        // hi is 8 and vertices 2 to 7 are visited.
        hi[axis] = std::min(Component3(m_mapDimensions, axis), engine::Mathf::CeilToInt(ca + halfBox));
        // An empty range on one axis means the box misses the grid, so nothing is changed or
        // marked.
        if (!(lo[axis] < hi[axis])) return;
    }
    const float r2 = r * r;
    const int dimX = m_mapDimensions.x, dimXY = m_mapDimensions.x * m_mapDimensions.y;
    for (int z = lo[2]; z < hi[2]; ++z) {
        const float dz = static_cast<float>(z) - c.z;
        for (int y = lo[1]; y < hi[1]; ++y) {
            const float dy = static_cast<float>(y) - c.y;
            float* row =
                m_vertexMap.data() + static_cast<std::ptrdiff_t>(y) * dimX + static_cast<std::ptrdiff_t>(z) * dimXY;
            for (int x = lo[0]; x < hi[0]; ++x) {
                const float dx = static_cast<float>(x) - c.x;
                const float d = (dx * dx + dy * dy + dz * dz) / r2;
                row[x] = getter(d, row[x], DEFAULT_VALUE);
            }
        }
    }
    MarkDirtyRange(lo, hi);
}

void MarchingCubesGrid::MarkDirtyRange(const int lo[3], const int hi[3]) {
    // A chunk with offset o meshes the cells reading vertices o .. o + max chunk size, so a
    // vertex on a seam (a multiple of the chunk size) belongs to the chunk below it as well.
    int from[3], to[3];
    for (int axis = 0; axis < 3; ++axis) {
        const int count = Component3(m_chunkArraySize, axis);
        // With chunks of 5, vertices 5 to 7 (lo 5, hi 8) start at chunk 1, step down to 0 because
        // 5 is a seam, and end at 7 / 5 = 1.
        from[axis] = lo[axis] / m_MaxChunkSize;
        if (lo[axis] > 0 && lo[axis] % m_MaxChunkSize == 0) --from[axis];
        // The last vertex can divide to a chunk that does not exist: vertex 10 of 11 gives 2 where
        // only chunks 0 and 1 are present.
        to[axis] = std::min((hi[axis] - 1) / m_MaxChunkSize, count - 1);
        from[axis] = std::min(from[axis], count - 1);
    }
    for (int z = from[2]; z <= to[2]; ++z)
        for (int y = from[1]; y <= to[1]; ++y)
            for (int x = from[0]; x <= to[0]; ++x)
                MarkDirty(x + y * m_chunkArraySize.x + z * m_chunkArraySize.x * m_chunkArraySize.y);
}

// Full and empty swap, while a value of exactly 1 stays solid. For the meshes to follow, call
// RefreshAllChunks and then UpdateGrid.
void MarchingCubesGrid::Reverse() {
    for (float& v : m_vertexMap) v = DEFAULT_VALUE - v;
}

float MarchingCubesGrid::GetValueInsideSphere(engine::Vector3 center, float radius) const {
    if (m_vertexMap.empty()) return 0.0f;
    engine::Vector3 c;
    float r = 0.0f;
    ToLattice(center, radius, c, r);
    int lo[3], hi[3];
    for (int axis = 0; axis < 3; ++axis) {
        const float ca = Component3(c, axis);
        // Unlike AlterGrid this uses the plain radius, and it needs no early return because an
        // empty range simply runs no iterations.
        lo[axis] = std::max(0, engine::Mathf::FloorToInt(ca - r));
        hi[axis] = std::min(Component3(m_mapDimensions, axis), engine::Mathf::CeilToInt(ca + r));
    }
    const float r2 = r * r;
    float count = 0.0f;
    for (int z = lo[2]; z < hi[2]; ++z)
        for (int y = lo[1]; y < hi[1]; ++y)
            for (int x = lo[0]; x < hi[0]; ++x) {
                const float dx = static_cast<float>(x) - c.x, dy = static_cast<float>(y) - c.y,
                            dz = static_cast<float>(z) - c.z;
                if (dx * dx + dy * dy + dz * dz < r2 && GetVertexValue(GetVertex(x, y, z)) == 1) count += 1.0f;
            }
    return count;
}

float MarchingCubesGrid::GetNormalizedValueInsideSphere(engine::Vector3 center, float radius) const {
    if (m_vertexMap.empty()) return 0.0f;
    // Divides by the whole lattice, not by the vertices in the sphere: 33 solid hits in an 11 x 11
    // x 11 grid give 33 / 1331, about 0.025.
    return GetValueInsideSphere(center, radius) / static_cast<float>(m_vertexMap.size());
}

engine::Vector3 MarchingCubesGrid::GetCenter() const {
    std::vector<engine::Vector3> centres;
    for (const auto& handle : m_chunks) {
        const MarchingCubesGridChunk* chunk = handle.Get();
        if (!chunk || !chunk->m_Renderer) continue;
        const engine::Bounds bounds = chunk->m_Renderer->bounds();
        // Zero extent on all three axes is taken as no geometry; a flat mesh, zero on one axis,
        // still counts.
        if (bounds.extents.x == 0.0f && bounds.extents.y == 0.0f && bounds.extents.z == 0.0f) continue;
        centres.push_back(bounds.center);
    }
    if (centres.empty()) return transform()->position();
    return VectorExtensions::GetCenterPosition(centres);
}

void MarchingCubesGrid::Unload() {
    for (auto& handle : m_chunks)
        if (MarchingCubesGridChunk* chunk = handle.Get()) chunk->Unload();
    // The chunk objects are children of this one, so they are not destroyed one by one as in
    // DestroyChunks.
    engine::Destroy(gameObject());
}

}  // namespace Corvane
