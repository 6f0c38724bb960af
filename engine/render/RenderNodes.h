#pragma once
// The enabled renderers of a world as nodes that cameras cull and draw from frame to frame.
//
// A node keeps the renderer's world bounds and, for renderers whose draws do not depend on the
// camera (MeshRenderer), those draws themselves, ready to submit. What the kept state depends on
// is watched rather than read again every frame:
// - the pose: the transform's world stamp, read once per refresh; a moved renderer gets new
//   bounds, matrices and sort depth;
// - the draws: the renderer's own setters (materials, property block, sorting) touch its node;
//   a mesh edit moves the mesh's revision; materials changing queue or shader, mesh filters
//   changing mesh, and materials or meshes going away move one engine-wide count
//   (`DrawSourcesChanged`), after which every kept node gathers its draws again;
// - the layer: the world's layer-change count.
// Renderers that build their geometry for each camera (particles, lines, sprites) keep no draws:
// a camera asks them every frame (Renderer::Collect) once their own bounds pass its culling.
//
// Nodes live in slots that are reused; each enabling gets a new serial, which orders ties in the
// draw lists as the order of enabling does.
//
// The nodes with bounds sit in an index of stretches along the world's z axis (a track runs
// along it): a stretch keeps a loose box around its nodes and the layers they are on, so a
// camera passes over a stretch out of its view with one test, and takes a stretch wholly in its
// view without testing each node. Nodes without bounds, and those longer than a few stretches,
// are tested one by one.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class LayerChanges;
class Renderer;
class Transform;

// Moves on whenever something that decides every kept draw may have changed: a material's
// queue or shader, a mesh filter's mesh, a material, shader or mesh freed.
std::uint64_t DrawSourcesChangeCount();
void DrawSourcesChanged();
// Moves on with every mesh edit (geometry the engine refills each frame for particles aside).
std::uint64_t MeshEditCount();
void MeshEdited();

// One draw a node keeps: the call as submitted and what its sort key needs that no camera
// changes. Its material and mesh are alive: freeing either moves DrawSourcesChangeCount, and the
// refresh every camera runs first gathers the draws again.
struct KeptDraw {
    DrawCall call;
    int queue = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

class RenderNodes {
public:
    struct Node {
        Renderer* renderer = nullptr;  // null in a free slot
        const Transform* transform = nullptr;
        std::uint64_t serial = 0;
        std::uint64_t worldStamp = 0;  // the transform's when bounds and matrices were taken
        const Mesh* mesh = nullptr;    // what kept draws and bounds were taken from
        std::uint64_t meshRevision = 0;
        int layer = 0;
        bool kept = false;                // draws kept here; otherwise collected by each camera
        bool touched = false;             // queued to gather again
        bool marks = false;               // a kept node that counts as seen when it passes culling
        bool empty = false;               // a collected node with nothing to draw
        Vector3 center;                   // where kept draws take their sort depth from
        std::int32_t stretch = kNowhere;  // its stretch's key, kAlone (tested one by one) or kNowhere
        std::uint32_t place = 0;          // where it is in its stretch's or the alone list
        std::vector<KeptDraw> draws;
    };
    static constexpr std::int32_t kNowhere = INT32_MIN;
    static constexpr std::int32_t kAlone = INT32_MIN + 1;
    // Length of a stretch of the index along z, and how many the index spans at most.
    static constexpr float kStretch = 8.0f;
    static constexpr std::int32_t kMaxStretches = 4096;
    struct Stretch {
        std::vector<std::uint32_t> nodes;
        Vector3 min, max;          // around every node's bounds, perhaps more
        std::uint32_t layers = 0;  // every node's layer bit, perhaps more
        bool loose = false;        // to be fitted to its nodes again at the next refresh
    };
    // What a camera's culling loop reads, packed apart from the nodes.
    struct Cull {
        Vector3 center;  // world bounds
        Vector3 extents;
        std::uint32_t layerBit = 0;  // 0 in a free slot
        std::uint32_t bounded = 0;   // 1: the bounds hold; 0: the renderer culls itself
    };

    RenderNodes() = default;
    RenderNodes(const RenderNodes&) = delete;
    RenderNodes& operator=(const RenderNodes&) = delete;
    ~RenderNodes();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    // The renderer's draws changed: gathered again at the next refresh.
    void Touch(std::uint32_t node);

    // Brings every node up to date; returns at once when nothing it depends on has moved.
    void Refresh(const LayerChanges& layers);

    const std::vector<Node>& nodes() const { return m_nodes; }
    const std::vector<Cull>& culls() const { return m_culls; }
    const std::vector<Stretch>& stretches() const { return m_stretches; }
    const std::vector<std::uint32_t>& alone() const { return m_alone; }
    const Node& node(std::uint32_t i) const { return m_nodes[i]; }

    // Numbers the passes of a frame's cameras, so that a renderer knows whether it was drawn in
    // the last one.
    std::uint64_t pass() const { return m_pass; }
    void BeginPass() { ++m_pass; }
    void MarkSeen(std::uint32_t node, bool seen) { m_seenPass[node] = seen ? m_pass : 0; }
    bool WasSeen(std::uint32_t node) const { return m_seenPass[node] == m_pass; }

    // Moves on whenever a slot gets a new occupant or a node gathers its kept draws (one clock
    // for every set of nodes, so that nodes made where others were never match old keys);
    // drawStamp(i) is the value it moved to for node i. A list whose keys were made at drawClock() c can take them
    // as they are for every node with drawStamp(i) <= c, with only their depth made again.
    static std::uint64_t drawClock();
    std::uint64_t drawStamp(std::uint32_t node) const { return m_drawStamps[node]; }

private:
    void Gather(std::uint32_t i);
    void TakePose(std::uint32_t i);
    // Puts a node where its bounds belong in the index (or takes it out).
    void Place(std::uint32_t i);
    void Unplace(std::uint32_t i);
    // Makes the index span stretch `key`; false when that would make it longer than allowed.
    bool Reach(std::int32_t key);
    Stretch& StretchAt(std::int32_t key) { return m_stretches[static_cast<std::size_t>(key - m_firstStretch)]; }

    std::vector<Node> m_nodes;
    std::vector<Cull> m_culls;
    // What a refresh compares for each kept node, packed apart from the nodes so the walk over
    // all of them reads little (a null transform: nothing to watch).
    struct Watch {
        const Transform* transform = nullptr;
        std::uint64_t worldStamp = 0;
        const Mesh* mesh = nullptr;
        std::uint64_t meshRevision = 0;
    };
    std::vector<Watch> m_watch;
    // Per node, apart from the nodes so that a camera taking its keys from the last frame reads
    // neither the nodes nor their draws: the last camera pass that drew it, and its draw stamp.
    std::vector<std::uint64_t> m_seenPass;
    std::vector<std::uint64_t> m_drawStamps;
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_touched;
    std::vector<Stretch> m_stretches;
    std::int32_t m_firstStretch = 0;    // the key of m_stretches[0]; key k spans z in [k, k + 1) stretches
    std::vector<std::int32_t> m_loose;  // keys of stretches to fit again
    std::vector<std::uint32_t> m_alone;
    std::uint64_t m_nextSerial = 1;
    std::uint64_t m_pass = 1;
    // The counts seen by the last refresh.
    struct Seen {
        std::uint64_t moves = ~0ull, hierarchy = ~0ull, layers = ~0ull, sources = ~0ull, meshes = ~0ull;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    Seen m_seen;
    bool m_added = false;  // nodes added since the last refresh
};

}  // namespace engine
