#pragma once
// A canvas unit's draw data: the graphics it drew last (to tell whether anything changed) and
// its batches, each one mesh in the unit's local space with one material and one texture, in
// draw order. Consecutive graphics (and parts) with the same material and texture share a batch.
//
// A gather holds until the UI state key moves on or a change marks the unit (see UIChanges.h);
// until then the unit is not walked again, and ray casts take its graphics from the last walk.
//
// A unit marked only with changes that leave its walk as it was (see UIChanges.h) does not walk
// its objects again: it takes the graphics from the last walk and makes the draw entries again
// only for those at or below the objects the changes named.
//
// A hierarchy change elsewhere (objects made, parented or destroyed in the world) moves the UI
// state key of every unit: a unit not marked since checks that the objects below it are the same
// ones, active and in the same order, and keeps its gather when they are.
//
// A gather that differs rebuilds only what differs: every graphic keeps what it put into the
// batches last (its geometry in canvas space, tinted and cut by its masks), made again only when
// its own draw entry changed; a batch whose pieces are the same graphics with the same counts at
// the same places is patched where a graphic changed (and left alone when none did); any other
// batch is laid out again from the kept pieces.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

namespace engine {
class Canvas;
class GameObject;
class Graphic;
class Material;
class RectMask2D;
class Texture;
class Transform;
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

// What one graphic put into the batches: its vertices in canvas space, ready to copy, in pieces
// of one material and texture each (a piece's indices count from its own first vertex).
struct DrawnGeometry {
    struct Piece {
        Material* material = nullptr;
        Texture* texture = nullptr;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        Vector3 lo, hi;  // the bounds of its vertices (when it has any)
    };
    std::vector<Piece> pieces;
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    bool fresh = false;  // made in the build under way
    void Clear();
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
    std::int32_t entry = -1;  // its draw entry; -1 when culled
};

// A batch that draws (it has a material and vertices), as a pass hands it to the device.
struct BatchDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const MaterialPropertyBlock* block = nullptr;
};

class CanvasBatches {
public:
    // Gathers the unit's graphics (rebuilding dirty geometry) and rebuilds the batches when
    // anything differs from the last gather (or force, which also makes every graphic's part
    // again). True when rebuilt.
    bool Update(Canvas& unit, bool force);
    // True while the last gather still holds: no UI or hierarchy change since, no change marked
    // on this unit, nothing below the unit the change count cannot see, and every material and
    // texture drawn still there.
    bool Current(const Canvas& unit) const;
    // The same, with the UI state key already read (a pass over every unit reads it once).
    bool Current(const Canvas& unit, std::uint64_t key) const;
    // Something this unit draws changed: the next gather walks it again, or, when every change
    // since names the object it leaves the walk as it was at (at), looks again at what is drawn
    // at and below those objects only.
    void MarkChanged(const GameObject* at);

    // The last walk's graphics and their masks (valid while Current()).
    const std::vector<WalkedGraphic>& walked() const { return m_walked; }
    const RectMask2D* const* walkedMasks(const WalkedGraphic& w) const { return m_walkedMasks.data() + w.firstMask; }

    // The batches in draw order (only the first batchCount() are in use).
    const std::vector<CanvasBatch>& batches() const { return m_batches; }
    int batchCount() const { return static_cast<int>(m_used); }
    int vertexCount() const { return m_vertexCount; }
    // The batches that draw, in draw order, listed when they are built: a pass reads them
    // without going through every batch and its mesh.
    const std::vector<BatchDraw>& draws() const { return m_draws; }

private:
    // One piece of one graphic in a batch, at its place in the batch's streams.
    struct Slot {
        ObjectId graphic;
        std::uint32_t piece = 0;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        const DrawnGeometry* geometry = nullptr;  // this build's (not compared)
        bool operator==(const Slot& o) const {
            return graphic == o.graphic && piece == o.piece && firstVertex == o.firstVertex &&
                   vertexCount == o.vertexCount && firstIndex == o.firstIndex && indexCount == o.indexCount;
        }
    };
    struct Layout {
        Material* material = nullptr;
        Texture* texture = nullptr;
        std::uint32_t firstSlot = 0;
        std::uint32_t slotCount = 0;
    };

    // Every material and texture drawn is still there.
    bool Alive() const;
    // The active objects at and below the unit, in walk order.
    static void TakeShape(const GameObject& go, std::vector<const Transform*>& out);
    bool SameShape(const GameObject& go, std::size_t& at) const;
    // The entries of the last walk made again for the graphics the marks reach.
    void Regather(Canvas& unit);
    bool Reached(const Graphic& g, const GameObject* unit) const;
    void Enter(Graphic& g, const Matrix4x4& canvasInverse, const RectMask2D* const* masks, std::size_t maskCount,
               DrawEntry& e);
    void Build(bool flattenZ, bool remake);
    // Takes over the parts of the entries that stayed as they were and makes the others.
    void TakeOrMake(bool flattenZ, bool remake);
    void Make(const DrawEntry& e, DrawnGeometry& out, bool flattenZ);
    void Lay(const Layout& layout, CanvasBatch& batch);
    void Patch(const Layout& layout, CanvasBatch& batch);

    std::vector<DrawEntry> m_entries;
    std::vector<DrawEntry> m_next;
    std::vector<DrawnGeometry> m_drawn;      // one per entry
    std::vector<DrawnGeometry> m_nextDrawn;  // one per next entry, then the spares
    // (graphic, entry) of the last entries, sorted, for entries that moved.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_byGraphic;
    std::vector<std::uint8_t> m_taken;  // per last entry: its part went to a next one
    std::vector<Slot> m_slots, m_nextSlots;
    std::vector<Layout> m_layouts, m_nextLayouts;
    std::vector<CanvasBatch> m_batches;
    std::size_t m_used = 0;
    std::vector<BatchDraw> m_draws;
    std::vector<ObjectId> m_drawnFrom;  // the used batches' materials and textures, each once
    // The freed-object count when m_drawnFrom was last found alive and the unit's flattening
    // as it was built (0: not since the last build).
    mutable std::uint64_t m_aliveAt = 0;
    int m_vertexCount = 0;
    bool m_built = false;
    bool m_changed = true;                      // marked since the last walk
    bool m_reshaped = true;                     // marked with a change that may alter the walk itself
    std::vector<const GameObject*> m_reached;   // the objects the other marks named (not read)
    std::vector<const GameObject*> m_reaching;  // those of the gather under way (sorted then)
    std::uint64_t m_key = 0;                    // the UI state key when last walked
    std::uint64_t m_uiChanges = 0;              // its two parts then
    std::uint64_t m_hierarchy = 0;
    std::vector<const Transform*> m_shape;  // TakeShape then
    bool m_watched = false;                 // false: the last walk met what the key does not follow
    bool m_flattened = false;               // z flattened (an overlay) in the last build
    std::vector<WalkedGraphic> m_walked;
    std::vector<const RectMask2D*> m_walkedMasks;
    // Scratch streams for the batch being laid out or patched (they trade places with the
    // mesh's, so that no build allocates once the sizes have been seen).
    std::vector<Vector3> m_positions;
    std::vector<Vector2> m_uvs;
    std::vector<Color> m_colors;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace engine::detail
