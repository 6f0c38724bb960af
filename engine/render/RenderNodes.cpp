#include "engine/render/RenderNodes.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerChanges.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::uint64_t g_drawSourceChanges = 0;
std::uint64_t g_meshEdits = 0;
std::uint64_t g_drawClock = 0;

// A node with nothing to draw is on no camera's layers.
std::uint32_t LayerBit(const RenderNodes::Node& n) {
    return (n.kept && !n.mesh) || (!n.kept && n.empty) ? 0u : 1u << n.layer;
}

// Lists keep pointers to kept draws while the node's draw stamp holds; a node that moves when
// the nodes grow takes its draws' storage along.
static_assert(std::is_nothrow_move_constructible_v<RenderNodes::Node>);

}  // namespace

std::uint64_t DrawSourcesChangeCount() { return g_drawSourceChanges; }
void DrawSourcesChanged() { ++g_drawSourceChanges; }
std::uint64_t MeshEditCount() { return g_meshEdits; }
void MeshEdited() { ++g_meshEdits; }
std::uint64_t RenderNodes::drawClock() { return g_drawClock; }

RenderNodes::~RenderNodes() {
    for (Node& n : m_nodes)
        if (n.renderer) n.renderer->m_nodes = nullptr;
}

void RenderNodes::Add(Renderer& renderer) {
    if (renderer.m_nodes == this) return;
    std::uint32_t i;
    if (!m_free.empty()) {
        i = m_free.back();
        m_free.pop_back();
    } else {
        i = static_cast<std::uint32_t>(m_nodes.size());
        m_nodes.emplace_back();
        m_culls.emplace_back();
        m_watch.emplace_back();
        m_seenPass.push_back(0);
        m_drawStamps.push_back(0);
    }
    Node& n = m_nodes[i];
    n = Node{};
    n.renderer = &renderer;
    n.serial = m_nextSerial++;
    n.kept = renderer.keepsDraws();
    renderer.m_nodes = this;
    renderer.m_node = i;
    m_culls[i] = Cull{};
    m_seenPass[i] = 0;
    // A new occupant: no list takes the keys of the last one's draws for its own.
    m_drawStamps[i] = ++g_drawClock;
    // Filled in by the next refresh, which every camera runs before it culls.
    n.touched = true;
    m_touched.push_back(i);
    m_added = true;
}

void RenderNodes::Remove(Renderer& renderer) {
    if (renderer.m_nodes != this) return;
    const std::uint32_t i = renderer.m_node;
    Unplace(i);
    Node& n = m_nodes[i];
    n.renderer = nullptr;
    n.transform = nullptr;
    n.mesh = nullptr;
    n.draws.clear();
    m_culls[i] = Cull{};
    m_watch[i] = Watch{};
    m_free.push_back(i);
    renderer.m_nodes = nullptr;
}

void RenderNodes::Touch(std::uint32_t i) {
    Node& n = m_nodes[i];
    if (n.touched) return;
    n.touched = true;
    m_touched.push_back(i);
}

void RenderNodes::Refresh(const LayerChanges& layers) {
    const Seen seen{Transform::changeCount(), Transform::hierarchyCount(), layers.count(), DrawSourcesChangeCount(),
                    MeshEditCount()};
    if (seen == m_seen && m_touched.empty() && !m_added) return;
    const bool hierarchy = seen.hierarchy != m_seen.hierarchy;
    const bool layer = seen.layers != m_seen.layers;
    const bool sources = seen.sources != m_seen.sources;
    const bool meshes = seen.meshes != m_seen.meshes;
    m_seen = seen;
    m_added = false;

    for (const std::uint32_t i : m_touched) {
        Node& n = m_nodes[i];
        n.touched = false;
        if (!n.renderer) continue;
        // A new node or one whose draws changed starts from its renderer again.
        n.transform = n.renderer->transform();
        n.layer = n.renderer->gameObject()->layer();
        if (!n.kept) {
            n.empty = !n.renderer->HasDraws();
            m_culls[i] = Cull{Vector3::zero, Vector3::zero, LayerBit(n), 0};
            Place(i);
            continue;
        }
        Gather(i);
    }
    m_touched.clear();

    if (hierarchy || layer || sources) {
        for (std::uint32_t i = 0; i < m_nodes.size(); ++i) {
            Node& n = m_nodes[i];
            if (!n.renderer) continue;
            if (hierarchy) {
                n.transform = n.renderer->transform();
                if (n.kept) m_watch[i].transform = n.transform;
            }
            if (layer) {
                n.layer = n.renderer->gameObject()->layer();
                m_culls[i].layerBit = LayerBit(n);
                for (KeptDraw& d : n.draws) d.call.layer = n.layer;
                Place(i);
            }
            if (sources && n.kept) Gather(i);
        }
    }
    // The common case: most nodes neither moved nor had their mesh edited (meshes are looked at
    // only when some mesh was).
    for (std::uint32_t i = 0; i < m_watch.size(); ++i) {
        const Watch& w = m_watch[i];
        if (!w.transform) continue;
        if (meshes && w.mesh && w.mesh->revision() != w.meshRevision)
            Gather(i);
        else if (w.transform->worldStamp() != w.worldStamp)
            TakePose(i);
    }

    // Stretches that lost nodes are fitted to the ones they still hold.
    for (const std::int32_t key : m_loose) {
        Stretch& st = StretchAt(key);
        st.loose = false;
        st.layers = 0;
        st.min = Vector3(INFINITY, INFINITY, INFINITY);
        st.max = Vector3(-INFINITY, -INFINITY, -INFINITY);
        for (const std::uint32_t i : st.nodes) {
            const Cull& c = m_culls[i];
            st.layers |= c.layerBit;
            st.min = Vector3::Min(st.min, c.center - c.extents);
            st.max = Vector3::Max(st.max, c.center + c.extents);
        }
    }
    m_loose.clear();
}

void RenderNodes::Gather(std::uint32_t i) {
    Node& n = m_nodes[i];
    n.draws.clear();
    m_drawStamps[i] = ++g_drawClock;
    n.mesh = n.renderer->keptMesh();
    n.marks = n.mesh != nullptr;
    m_watch[i].transform = n.transform;
    m_watch[i].mesh = n.mesh;
    if (n.mesh) {
        n.meshRevision = n.mesh->revision();
        m_watch[i].meshRevision = n.meshRevision;
        n.renderer->KeptMeshDraws(*n.mesh, n.draws);
        for (KeptDraw& d : n.draws) d.call.layer = n.layer;
    }
    TakePose(i);
}

void RenderNodes::TakePose(std::uint32_t i) {
    Node& n = m_nodes[i];
    Cull& c = m_culls[i];
    c.layerBit = LayerBit(n);
    n.worldStamp = n.transform->worldStamp();
    m_watch[i].worldStamp = n.worldStamp;
    if (!n.mesh) {
        Place(i);
        return;
    }
    const Matrix4x4& w = n.transform->localToWorldMatrix();
    const Bounds& local = n.mesh->bounds();
    n.center = w.MultiplyPoint3x4(local.center);
    // The box around the turned and scaled local box: its centre moved, its half sizes summed
    // through the absolute matrix.
    const Vector3 e = local.extents;
    c.center = n.center;
    // Component by component: the indexed access to a vector is not inlined.
    c.extents.x = std::abs(w(0, 0)) * e.x + std::abs(w(0, 1)) * e.y + std::abs(w(0, 2)) * e.z;
    c.extents.y = std::abs(w(1, 0)) * e.x + std::abs(w(1, 1)) * e.y + std::abs(w(1, 2)) * e.z;
    c.extents.z = std::abs(w(2, 0)) * e.x + std::abs(w(2, 1)) * e.y + std::abs(w(2, 2)) * e.z;
    c.bounded = 1;
    for (KeptDraw& d : n.draws) d.call.localToWorld = w;
    Place(i);
}

bool RenderNodes::Reach(std::int32_t key) {
    if (m_stretches.empty()) {
        m_firstStretch = key;
        m_stretches.resize(1);
        return true;
    }
    const std::int64_t first = m_firstStretch;
    const std::int64_t last = first + static_cast<std::int64_t>(m_stretches.size()) - 1;
    const std::int64_t from = std::min<std::int64_t>(first, key), to = std::max<std::int64_t>(last, key);
    if (to - from + 1 > kMaxStretches) return false;
    if (key < first) {
        m_stretches.insert(m_stretches.begin(), static_cast<std::size_t>(first - key), Stretch{});
        m_firstStretch = key;
    } else if (key > last) {
        m_stretches.resize(static_cast<std::size_t>(to - first + 1));
    }
    return true;
}

void RenderNodes::Unplace(std::uint32_t i) {
    Node& n = m_nodes[i];
    if (n.stretch == kNowhere) return;
    std::vector<std::uint32_t>& list = n.stretch == kAlone ? m_alone : StretchAt(n.stretch).nodes;
    const std::uint32_t moved = list.back();
    list[n.place] = moved;
    m_nodes[moved].place = n.place;
    list.pop_back();
    if (n.stretch != kAlone) {
        Stretch& st = StretchAt(n.stretch);
        if (!st.loose) {
            st.loose = true;
            m_loose.push_back(n.stretch);
        }
    }
    n.stretch = kNowhere;
}

void RenderNodes::Place(std::uint32_t i) {
    const Cull& c = m_culls[i];
    std::int32_t want = kNowhere;
    Node& n = m_nodes[i];
    if (c.layerBit != 0) {
        want = kAlone;
        // Unbounded, long, far off or not finite: tested one by one.
        if (c.bounded && c.extents.z <= 2.0f * kStretch) {
            // Most moves stay inside their stretch: its span holds the centre (keys and their
            // bounds are exact in floats, as is the division by the stretch's length).
            const std::int32_t at = n.stretch;
            if (at != kNowhere && at != kAlone && c.center.z >= static_cast<float>(at) * kStretch &&
                c.center.z < static_cast<float>(at + 1) * kStretch) {
                want = at;
            } else {
                const float key = std::floor(c.center.z / kStretch);
                if (std::abs(key) < 1e6f && Reach(static_cast<std::int32_t>(key)))
                    want = static_cast<std::int32_t>(key);
            }
        }
    }
    if (want != n.stretch) {
        Unplace(i);
        if (want == kNowhere) return;
        std::vector<std::uint32_t>& list = want == kAlone ? m_alone : StretchAt(want).nodes;
        n.place = static_cast<std::uint32_t>(list.size());
        list.push_back(i);
        n.stretch = want;
    }
    if (want == kNowhere || want == kAlone) return;
    Stretch& st = StretchAt(want);
    if (st.nodes.size() == 1 && !st.loose) {
        st.min = c.center - c.extents;
        st.max = c.center + c.extents;
        st.layers = c.layerBit;
        return;
    }
    st.layers |= c.layerBit;
    st.min = Vector3::Min(st.min, c.center - c.extents);
    st.max = Vector3::Max(st.max, c.center + c.extents);
}

}  // namespace engine
