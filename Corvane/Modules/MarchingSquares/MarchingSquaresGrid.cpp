/*
 * Keeps a 2D scalar field and re-meshes only the chunks whose vertices may have changed.
 * Initialize sizes the lattice, creates the chunks, sets up the add-ons and ends in Reset, which
 * fills the field. SetVertex and both Dig overloads then write values, adjust the running total
 * and mark chunks dirty, but the visible mesh stays as it was until UpdateGrid is called. The
 * dirty flags and the dirty list describe the same set of chunks and have to change together.
 */
#include "Corvane/Modules/MarchingSquares/MarchingSquaresGrid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Corvane/Modules/Core/VectorExtensions.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresComponent.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresGridChunk.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"

namespace Corvane {

namespace {

// Float error can push a whole product slightly up: 10.00005 would round up to 11 cells, but snaps
// to 10 and gives 11 vertices. A true fraction still rounds up, so 12.5 gives 13 cells and 14
// vertices.
int VertexCount(float worldSize, int resolution) {
    float v = worldSize * static_cast<float>(resolution);
    const float floor = std::floor(v);
    if (v - floor < 0.0001f) v = floor;
    return static_cast<int>(std::ceil(v)) + 1;
}

// Divides the cells, one fewer than the vertices, rounding up: 11 vertices with chunk size 5 give
// (10 + 4) / 5 = 2 chunks, and 14 vertices give 17 / 5 = 3.
int ChunkCount(int vertices, int maxChunkSize) { return (vertices - 1 + maxChunkSize - 1) / maxChunkSize; }

// Zero counts as positive, so the corner shift in Reset is never multiplied by zero.
float SignOrPlus(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

}  // namespace

// Copied chunk handles would leave two grids re-meshing and destroying the same chunks, so the
// lattice, chunk, dirty and add-on state is left out.
MarchingSquaresGrid::MarchingSquaresGrid(const MarchingSquaresGrid& other)
    : engine::Component(other),
      m_WorldSize(other.m_WorldSize),
      m_Resolution(other.m_Resolution),
      m_MaxChunkSize(other.m_MaxChunkSize),
      m_RoundedRectangleRadius(other.m_RoundedRectangleRadius),
      m_Material(other.m_Material),
      m_CastShadows(other.m_CastShadows),
      m_AddCollider(other.m_AddCollider) {}

MarchingSquaresGridChunk* MarchingSquaresGrid::GetChunk(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_chunkArraySize.x || y >= m_chunkArraySize.y) return nullptr;
    return m_chunks[static_cast<std::size_t>(x + y * m_chunkArraySize.x)].Get();
}

std::vector<MarchingSquaresGridChunk*> MarchingSquaresGrid::Chunks() const {
    std::vector<MarchingSquaresGridChunk*> chunks;
    // A chunk that no longer exists stays in the list as null, which keeps list positions equal to
    // chunk indices.
    for (const auto& chunk : m_chunks) chunks.push_back(chunk.Get());
    return chunks;
}

std::vector<MarchingSquaresGridChunk*> MarchingSquaresGrid::DirtyChunks() const {
    // Chunks are listed in the order they were marked, so a copy is sorted and the member stays
    // untouched.
    std::vector<int> order = m_dirtyChunks;
    std::sort(order.begin(), order.end());
    std::vector<MarchingSquaresGridChunk*> chunks;
    for (int index : order) chunks.push_back(m_chunks[static_cast<std::size_t>(index)].Get());
    return chunks;
}

void MarchingSquaresGrid::DestroyChunks() {
    for (auto& handle : m_chunks) {
        if (MarchingSquaresGridChunk* chunk = handle.Get()) {
            chunk->Unload();
            engine::Destroy(chunk->gameObject());
        }
    }
    // The dirty list holds indices into m_chunks, so it must not outlive the chunks it refers to.
    m_chunks.clear();
    m_dirtyFlags.clear();
    m_dirtyChunks.clear();
}

void MarchingSquaresGrid::Initialize() {
    if (m_Resolution < 1 || m_MaxChunkSize < 1)
        throw std::invalid_argument("[Marching Squares] Resolution and chunk size must be at least 1");
    // Written as a negated test so that NaN is refused too. Both checks run before DestroyChunks,
    // so a throw leaves an existing grid as it was.
    if (!(m_WorldSize.x > 0.0f && m_WorldSize.y > 0.0f))
        throw std::invalid_argument("[Marching Squares] World size must be positive");
    DestroyChunks();

    m_mapDimensions =
        engine::Vector2Int(VertexCount(m_WorldSize.x, m_Resolution), VertexCount(m_WorldSize.y, m_Resolution));
    m_vertexMap.assign(static_cast<std::size_t>(m_mapDimensions.x) * static_cast<std::size_t>(m_mapDimensions.y), 0.0f);
    m_chunkArraySize = engine::Vector2Int(ChunkCount(m_mapDimensions.x, m_MaxChunkSize),
                                          ChunkCount(m_mapDimensions.y, m_MaxChunkSize));
    m_chunks.assign(static_cast<std::size_t>(m_chunkArraySize.x * m_chunkArraySize.y), {});
    m_dirtyFlags.assign(m_chunks.size(), 0);

    const float step = 1.0f / static_cast<float>(m_Resolution);
    for (int oy = 0; oy < m_mapDimensions.y - 1; oy += m_MaxChunkSize) {
        for (int ox = 0; ox < m_mapDimensions.x - 1; ox += m_MaxChunkSize) {
            // Neighbouring chunks share their seam vertices, hence the + 1. With 14 vertices and
            // chunk size 5 the offsets are 0, 5 and 10, and the sizes 6, 6 and min(6, 4) = 4.
            const engine::Vector2Int size(std::min(m_MaxChunkSize + 1, m_mapDimensions.x - ox),
                                          std::min(m_MaxChunkSize + 1, m_mapDimensions.y - oy));
            engine::GameObject* child = engine::GameObject::Create("Chunk", transform());
            auto* chunk = child->AddComponent<MarchingSquaresGridChunk>();
            chunk->Initialize(engine::Vector2Int(ox, oy), size, step, *this);
            m_chunks[static_cast<std::size_t>(ox / m_MaxChunkSize + (oy / m_MaxChunkSize) * m_chunkArraySize.x)] =
                engine::Handle<MarchingSquaresGridChunk>(chunk);
        }
    }

    m_components.clear();
    // Add-ons are initialised after the chunks exist but before Reset, whose UpdateGrid already
    // calls them. At this point the vertex map still holds only zeros.
    for (MarchingSquaresComponent* component : GetComponents<MarchingSquaresComponent>()) {
        m_components.emplace_back(component);
        component->Initialize(*this);
    }
    Reset();
}

void MarchingSquaresGrid::Reset() {
    // Recounting from zero also drops the rounding error that repeated edits add to the running
    // total.
    m_totalValue = 0.0f;
    const float r = m_RoundedRectangleRadius;
    const float halfW = m_WorldSize.x / 2.0f, halfH = m_WorldSize.y / 2.0f;
    const float res = static_cast<float>(m_Resolution);
    for (int y = 0; y < m_mapDimensions.y; ++y) {
        for (int x = 0; x < m_mapDimensions.x; ++x) {
            float value = DEFAULT_VALUE;
            if (r != 0.0f) {
                float px = static_cast<float>(x) / res - halfW;
                float py = static_cast<float>(y) / res - halfH;
                // Only vertices in the r by r square at a corner are rounded; the shift below
                // makes px and py relative to the centre of that corner's arc.
                if (std::fabs(px) > halfW - r && std::fabs(py) > halfH - r) {
                    px -= SignOrPlus(px) * (halfW - r);
                    py -= SignOrPlus(py) * (halfH - r);
                    // The value is 1 exactly on the arc, larger inside and smaller outside. For a
                    // 1 by 1 grid at resolution 10 with r = 0.2, vertex (0, 0) shifts from (-0.5,
                    // -0.5) to (-0.2, -0.2) and gets 0.04 / 0.08 = 0.5, so it is empty.
                    value = std::min(r * r / (px * px + py * py), DEFAULT_VALUE);
                }
            }
            m_vertexMap[static_cast<std::size_t>(x + y * m_mapDimensions.x)] = value;
            m_totalValue += value;
        }
    }
    RefreshAllChunks();
    UpdateGrid();
}

void MarchingSquaresGrid::RefreshAllChunks() {
    for (int y = 0; y < m_chunkArraySize.y; ++y)
        for (int x = 0; x < m_chunkArraySize.x; ++x) MarkDirty(x, y);
}

void MarchingSquaresGrid::MarkDirty(int chunkX, int chunkY) {
    const int index = chunkX + chunkY * m_chunkArraySize.x;
    char& flag = m_dirtyFlags[static_cast<std::size_t>(index)];
    // The flag keeps a chunk from entering the list twice, without searching the list.
    if (flag) return;
    flag = 1;
    m_dirtyChunks.push_back(index);
}

void MarchingSquaresGrid::ChunksHolding(int v, int count, int& first, int& last) const {
    // A chunk with offset o holds vertices o .. o + max chunk size, so a seam vertex (a multiple
    // of the chunk size) belongs to the chunk below it as well.
    last = std::min(v / m_MaxChunkSize, count - 1);
    // With chunk size 5 and two chunks, vertex 5 gives first 0 and last 1. Vertex 10, the end of
    // the lattice, would start a third chunk, so the cap leaves both at 1.
    first = (v > 0 && v % m_MaxChunkSize == 0) ? std::min(v / m_MaxChunkSize - 1, count - 1) : last;
}

void MarchingSquaresGrid::MarkDirtyRow(int y, int xFrom, int xTo) {
    // Dig passes an empty range when its span on this row misses the lattice.
    if (xFrom > xTo) return;
    int y0 = 0, y1 = 0, x0 = 0, x1 = 0, unused = 0;
    ChunksHolding(y, m_chunkArraySize.y, y0, y1);
    ChunksHolding(xFrom, m_chunkArraySize.x, x0, unused);
    ChunksHolding(xTo, m_chunkArraySize.x, unused, x1);
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) MarkDirty(cx, cy);
}

void MarchingSquaresGrid::UpdateGrid() {
    // Add-ons run even when no chunk is dirty. Chunks they mark here still join this pass, because
    // the list is sorted and walked afterwards.
    for (auto& handle : m_components)
        if (MarchingSquaresComponent* component = handle.Get()) component->UpdateGrid();
    std::sort(m_dirtyChunks.begin(), m_dirtyChunks.end());
    for (int index : m_dirtyChunks) {
        // UpdateMesh must not mark chunks dirty: growing m_dirtyChunks during this loop would
        // invalidate its iterators.
        if (MarchingSquaresGridChunk* chunk = m_chunks[static_cast<std::size_t>(index)].Get()) chunk->UpdateMesh();
        m_dirtyFlags[static_cast<std::size_t>(index)] = 0;
    }
    m_dirtyChunks.clear();
}

void MarchingSquaresGrid::Unload() {
    for (auto& handle : m_chunks)
        if (MarchingSquaresGridChunk* chunk = handle.Get()) chunk->Unload();
    engine::Destroy(gameObject());
}

engine::Vector3 MarchingSquaresGrid::GetCenter() const {
    std::vector<engine::Vector3> centres;
    for (const auto& handle : m_chunks) {
        const MarchingSquaresGridChunk* chunk = handle.Get();
        if (!chunk || !chunk->m_Renderer) continue;
        const engine::Bounds bounds = chunk->m_Renderer->bounds();
        // All three extents are tested because a flat chunk has no depth yet still holds geometry.
        // Chunks that pass count equally, however much geometry they hold.
        if (bounds.extents.x == 0.0f && bounds.extents.y == 0.0f && bounds.extents.z == 0.0f) continue;
        centres.push_back(bounds.center);
    }
    if (centres.empty()) return transform()->position();
    return VectorExtensions::GetCenterPosition(centres);
}

float MarchingSquaresGrid::GetVertex(int x, int y) const {
    // Without the check an x past the row's end would silently read the next row: in an 11-wide
    // lattice, (11, 0) has the index of (0, 1).
    if (x < 0 || y < 0 || x >= m_mapDimensions.x || y >= m_mapDimensions.y)
        throw std::out_of_range("[Marching Squares] Vertex (" + std::to_string(x) + "," + std::to_string(y) +
                                ") outside the lattice");
    return m_vertexMap[static_cast<std::size_t>(x + y * m_mapDimensions.x)];
}

void MarchingSquaresGrid::SetVertex(int x, int y, float value) {
    // GetVertex also does the range check, so a bad index throws before anything is written.
    const float old = GetVertex(x, y);
    m_vertexMap[static_cast<std::size_t>(x + y * m_mapDimensions.x)] = value;
    m_totalValue += value - old;
    MarkDirtyRow(y, x, x);
}

engine::Vector2 MarchingSquaresGrid::ToLattice(engine::Vector3 center) const {
    // Undoes the object's position and rotation, but not its scale. Adding half the world size
    // then moves the origin to vertex (0, 0): the object's own position in a 1 by 1 grid at
    // resolution 10 becomes (5, 5).
    const engine::Vector3 p = engine::Quaternion::Inverse(transform()->rotation()) * (center - transform()->position());
    const float res = static_cast<float>(m_Resolution);
    return engine::Vector2((p.x + m_WorldSize.x / 2.0f) * res, (p.y + m_WorldSize.y / 2.0f) * res);
}

float MarchingSquaresGrid::Dig(engine::Vector3 center, float radius) {
    // A disk without area digs nothing (its one vertex would read 0 / 0).
    if (m_vertexMap.empty() || !(radius > 0.0f)) return 0.0f;
    const engine::Vector2 c = ToLattice(center);
    const float r = static_cast<float>(m_Resolution) * radius;
    // The dug value d² / r² still reaches below the full value 2 up to about 1.41 r, so the scan
    // must go past the radius; at 2 r it is already 4.
    const float search = 2.0f * r;
    const float r2 = r * r;
    float change = 0.0f;
    const int yFrom = std::max(engine::Mathf::CeilToInt(c.y - search), 0);
    const int yTo = std::min(engine::Mathf::FloorToInt(c.y + search), m_mapDimensions.y - 1);
    for (int y = yFrom; y <= yTo; ++y) {
        const float dy = static_cast<float>(y) - c.y;
        // Half the width of the search circle on this row; the row limits keep |dy| within search.
        const float s = std::sqrt(search * search - dy * dy);
        const int xFrom = std::max(engine::Mathf::CeilToInt(c.x - s), 0);
        const int xTo = std::min(engine::Mathf::FloorToInt(c.x + s), m_mapDimensions.x - 1);
        float* row = m_vertexMap.data() + static_cast<std::ptrdiff_t>(y) * m_mapDimensions.x;
        for (int x = xFrom; x <= xTo; ++x) {
            const float dx = static_cast<float>(x) - c.x;
            const float old = row[x];
            // Zero at the centre and 1 on the radius, where the surface runs. With r = 3, a full
            // vertex at distance 1.5 drops to 0.25 and one at distance 4 to about 1.78. Taking the
            // minimum means digging never adds matter.
            const float value = std::min((dx * dx + dy * dy) / r2, old);
            row[x] = value;
            change += value - old;
        }
        MarkDirtyRow(y, xFrom, xTo);
    }
    m_totalValue += change;
    return change;
}

float MarchingSquaresGrid::Dig(engine::Vector3 center, engine::Vector2 worldSize, float angle) {
    if (m_vertexMap.empty()) return 0.0f;
    const engine::Vector2 c = ToLattice(center);
    const float res = static_cast<float>(m_Resolution);
    const float w = worldSize.x * res, h = worldSize.y * res;
    // A turned rectangle reaches up to its longer side in any direction.
    const float search = 2.0f * std::max(std::fabs(w), std::fabs(h));
    const float limitX = c.x + w / 2.0f, limitY = c.y + h / 2.0f;
    const int xFrom = std::max(engine::Mathf::CeilToInt(c.x - search), 0);
    const int xTo = std::min(engine::Mathf::FloorToInt(c.x + search), m_mapDimensions.x - 1);
    const int yFrom = std::max(engine::Mathf::CeilToInt(c.y - search), 0);
    const int yTo = std::min(engine::Mathf::FloorToInt(c.y + search), m_mapDimensions.y - 1);
    float change = 0.0f;
    for (int y = yFrom; y <= yTo; ++y) {
        float* row = m_vertexMap.data() + static_cast<std::ptrdiff_t>(y) * m_mapDimensions.x;
        for (int x = xFrom; x <= xTo; ++x) {
            // The vertex is turned about the centre instead of the rectangle, so the test below
            // can use axis-aligned sides.
            const engine::Vector2 turned = VectorExtensions::Rotate(
                engine::Vector2(static_cast<float>(x) - c.x, static_cast<float>(y) - c.y), angle);
            const float rx = turned.x, ry = turned.y;
            const float old = row[x];
            // Since limitX - c.x is w / 2, this is how far the vertex lies beyond the sides in
            // lattice steps, or 0 inside. With w = 4 and ry inside, |rx| = 1.5 gives 0, 2.5 gives
            // 0.5 and 3 gives 1.
            const float value =
                std::min(std::max({c.x - limitX + std::fabs(rx), c.y - limitY + std::fabs(ry), 0.0f}), old);
            row[x] = value;
            change += value - old;
        }
        MarkDirtyRow(y, xFrom, xTo);
    }
    // The total is corrected once by the summed change, which is never positive because no value
    // rises.
    m_totalValue += change;
    return change;
}

float MarchingSquaresGrid::GetMatterInsideDisk(engine::Vector3 center, float radius, float threshold) const {
    if (m_vertexMap.empty() || !(radius > 0.0f)) return 0.0f;
    const engine::Vector2 c = ToLattice(center);
    const float r = static_cast<float>(m_Resolution) * radius;
    const float search = 2.0f * r;
    const float r2 = r * r;
    float matter = 0.0f;
    const int yFrom = std::max(engine::Mathf::CeilToInt(c.y - search), 0);
    const int yTo = std::min(engine::Mathf::FloorToInt(c.y + search), m_mapDimensions.y - 1);
    for (int y = yFrom; y <= yTo; ++y) {
        const float dy = static_cast<float>(y) - c.y;
        const float s = std::sqrt(search * search - dy * dy);
        const int xFrom = std::max(engine::Mathf::CeilToInt(c.x - s), 0);
        const int xTo = std::min(engine::Mathf::FloorToInt(c.x + s), m_mapDimensions.x - 1);
        for (int x = xFrom; x <= xTo; ++x) {
            const float dx = static_cast<float>(x) - c.x;
            const float value = m_vertexMap[static_cast<std::size_t>(x + y * m_mapDimensions.x)];
            // The scan covers twice the radius as in Dig, but only vertices within the radius
            // count. With threshold 1, values 2, 1.5 and 0.5 add 1 + 0.5 + nothing = 1.5. The sum
            // is per vertex, not per area, so it grows with the resolution.
            if ((dx * dx + dy * dy) / r2 <= 1.0f && value >= threshold) matter += value - threshold;
        }
    }
    return matter;
}

}  // namespace Corvane
