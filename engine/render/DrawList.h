#pragma once
// One camera's draws for a frame: gathered from the enabled renderers on active objects whose
// layer is in the camera's culling mask, sorted, then handed to the device.
//
// Order: by render queue; within a queue up to AlphaTest + 50 (opaque), front to back by view
// depth; above it (transparent), by sorting layer, then sorting order, then back to front; ties
// keep the renderers' order of enabling.
//
// Two ways to fill one:
// - Build: from a list of renderers, each asked for its draws (Collect); nothing is culled.
// - BuildKept: a camera's list from the world's render nodes (RenderNodes.h): only renderers
//   whose bounds meet the camera's frustum, their kept draws taken as they are and the others
//   collected; the keys come in the order of the last frame's list, so the sort only fixes what
//   moved.
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class Renderer;
class RenderNodes;

struct CameraContext {
    Vector3 position;
    Vector3 forward = Vector3::forward;
    Vector3 right = Vector3::right;
    Vector3 up = Vector3::up;
    int cullingMask = -1;
    const Camera* camera = nullptr;
};

struct DrawItem {
    DrawCall call;
    int queue = 2000;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float depth = 0.0f;  // along the camera's forward axis
    std::uint64_t sequence = 0;
};

class DrawList {
public:
    void Clear() {
        m_items.clear();
        m_keys.clear();
        m_gatherPending = false;
        m_keysInAddOrder = true;
        m_nextSequence = 0;
        m_node = kNoNode;
        m_nodes = nullptr;
    }
    void Build(const CameraContext& context, const std::vector<Renderer*>& renderers);
    void BuildKept(const CameraContext& context, const Frustum& frustum, RenderNodes& nodes);
    // For renderers' Collect: adds a draw whose sort depth comes from `center` (world).
    void Add(const DrawCall& call, int queue, Vector3 center, int sortingLayer = 0, int sortingOrder = 0);
    void Sort();
    void Submit(RenderDevice& device) const;

    const CameraContext& context() const { return m_context; }
    // The volume the list's camera sees (everything for a list that is not a camera's).
    const Frustum& frustum() const { return m_frustum; }
    // In drawing order once sorted.
    const std::vector<DrawItem>& items() const {
        if (m_gatherPending) Gather();
        return m_items;
    }

private:
    // The order of one item packed into integers when it is added, so the sort compares two
    // words and moves small keys; the items themselves move once, into their final places.
    struct SortKey {
        std::uint64_t major;  // queue, then sorting layer
        std::uint64_t minor;  // sorting order, then depth in drawing order
        std::uint64_t sequence;
        std::uint32_t index;   // where the item is in m_items, or kKept | the node of a kept draw
        std::uint32_t node;    // the render node it came from, kNoNode for none
        const DrawCall* kept;  // a kept draw's call in its node, null for an item
    };
    static constexpr std::uint32_t kKept = 0x80000000u;
    static constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;
    // A node's draws are numbered within its serial: sequence = serial << kDrawBits | draw.
    static constexpr int kDrawBits = 16;

    static SortKey MakeKey(int queue, int sortingLayer, int sortingOrder, float depth, std::uint64_t sequence,
                           std::uint32_t index, std::uint32_t node, const DrawCall* kept = nullptr);
    // The key of the same kept draw at another depth.
    static SortKey AtDepth(SortKey key, float depth);
    // Adds the draws of one node that passed culling.
    void AddNode(std::uint32_t node);
    // Moves the items into the keys' order. A frame's Submit walks the keys instead, so the
    // large items are only moved for a caller that reads them.
    void Gather() const;
    const DrawCall& CallOf(const SortKey& key) const;

    CameraContext m_context;
    Frustum m_frustum;
    mutable std::vector<DrawItem> m_items;
    mutable std::vector<SortKey> m_keys;
    mutable std::vector<DrawItem> m_sorted;  // spare storage the gather fills
    mutable bool m_gatherPending = false;    // keys sorted, items not yet in their order
    // The last sort's order as positions of adding. A list built again for the next frame mostly
    // holds the same draws in nearly the same order, so the sort starts from that order and only
    // fixes what moved.
    std::vector<std::uint32_t> m_lastOrder;
    std::vector<SortKey> m_spareKeys;
    bool m_keysInAddOrder = true;  // every key still at the position it was added at
    std::uint64_t m_nextSequence = 0;

    // Kept lists: the nodes drawn from (their last keys wait in m_spareKeys) and their draw clock
    // when those keys were made, the node whose draws are being added, and per node this frame's
    // state while building.
    RenderNodes* m_nodes = nullptr;
    std::uint64_t m_keyedAt = 0;
    std::uint32_t m_node = kNoNode;
    std::vector<std::uint8_t> m_nodeState;
    std::vector<std::uint32_t> m_passed;
};

}  // namespace engine
