#pragma once
// A canvas unit's draw data: the graphics it drew last (to tell whether anything changed) and
// its batches, each one mesh in the unit's local space with one material and one texture, in
// draw order. Consecutive graphics (and parts) with the same material and texture share a batch.
//
// A gather holds until the UI state key moves on or a change marks the unit (see UIChanges.h);
// until then the unit is not walked again, and ray casts take its graphics from the last walk.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

namespace engine {
class Canvas;
class Graphic;
class Material;
class RectMask2D;
class Texture;
}  // namespace engine

namespace engine::detail {

struct DrawEntry {
    ObjectId graphic;
    std::uint64_t version = 0;
    float alpha = 1.0f;
    Color tint = Color::white;
    Matrix4x4 toCanvas = Matrix4x4::identity;
    bool clipped = false;
    Rect clip;
    const Material* material = nullptr;
    const Texture* mainTexture = nullptr;
    bool operator==(const DrawEntry& o) const;
};

struct CanvasBatch {
    Material* material = nullptr;
    Texture* texture = nullptr;
    // The same two, to tell that neither went away while the batch was kept.
    ObjectId materialId;
    ObjectId textureId;
    std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>("UI Batch");
    MaterialPropertyBlock block;
};

// A graphic the last walk passed, in walk order (culled ones and those that take no ray casts
// too: the place in this list is the depth ray casts report), with the masks above it.
struct WalkedGraphic {
    Graphic* graphic = nullptr;
    bool blocksRaycasts = true;
    std::uint32_t firstMask = 0;
    std::uint32_t maskCount = 0;
};

class CanvasBatches {
public:
    // Gathers the unit's graphics (rebuilding dirty geometry) and rebuilds the batches when
    // anything differs from the last gather (or force). True when rebuilt.
    bool Update(Canvas& unit, bool force);
    // True while the last gather still holds: no UI or hierarchy change since, no change marked
    // on this unit, nothing below the unit the change count cannot see, and every material and
    // texture drawn still there.
    bool Current(const Canvas& unit) const;
    // Something this unit draws changed: the next gather walks it again.
    void MarkChanged() { m_changed = true; }

    // The last walk's graphics and their masks (valid while Current()).
    const std::vector<WalkedGraphic>& walked() const { return m_walked; }
    const RectMask2D* const* walkedMasks(const WalkedGraphic& w) const { return m_walkedMasks.data() + w.firstMask; }

    // The batches in draw order (only the first batchCount() are in use).
    const std::vector<CanvasBatch>& batches() const { return m_batches; }
    int batchCount() const { return static_cast<int>(m_used); }
    int vertexCount() const { return m_vertexCount; }

private:
    void Build(bool flattenZ);

    std::vector<DrawEntry> m_entries;
    std::vector<DrawEntry> m_next;
    std::vector<CanvasBatch> m_batches;
    std::size_t m_used = 0;
    int m_vertexCount = 0;
    bool m_built = false;
    bool m_changed = true;     // marked since the last walk
    std::uint64_t m_key = 0;   // the UI state key when last walked
    bool m_watched = false;    // false: the last walk met what the key does not follow
    bool m_flattened = false;  // z flattened (an overlay) in the last build
    std::vector<WalkedGraphic> m_walked;
    std::vector<const RectMask2D*> m_walkedMasks;
    // Scratch streams for the batch being filled.
    std::vector<Vector3> m_positions;
    std::vector<Vector2> m_uvs;
    std::vector<Color> m_colors;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace engine::detail
