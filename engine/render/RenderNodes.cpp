#include "engine/render/RenderNodes.h"

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerChanges.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::uint64_t g_drawSourceChanges = 0;
std::uint64_t g_meshEdits = 0;

// A kept node with nothing to draw is on no camera's layers.
std::uint32_t LayerBit(const RenderNodes::Node& n) { return n.kept && !n.mesh ? 0u : 1u << n.layer; }

}  // namespace

std::uint64_t DrawSourcesChangeCount() { return g_drawSourceChanges; }
void DrawSourcesChanged() { ++g_drawSourceChanges; }
std::uint64_t MeshEditCount() { return g_meshEdits; }
void MeshEdited() { ++g_meshEdits; }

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
    }
    Node& n = m_nodes[i];
    n = Node{};
    n.renderer = &renderer;
    n.serial = m_nextSerial++;
    n.kept = renderer.keepsDraws();
    renderer.m_nodes = this;
    renderer.m_node = i;
    m_culls[i] = Cull{};
    // Filled in by the next refresh, which every camera runs before it culls.
    n.touched = true;
    m_touched.push_back(i);
    m_added = true;
}

void RenderNodes::Remove(Renderer& renderer) {
    if (renderer.m_nodes != this) return;
    const std::uint32_t i = renderer.m_node;
    Node& n = m_nodes[i];
    n.renderer = nullptr;
    n.transform = nullptr;
    n.mesh = nullptr;
    n.draws.clear();
    m_culls[i] = Cull{};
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
            m_culls[i] = Cull{Vector3::zero, Vector3::zero, 1u << n.layer, 0};
            continue;
        }
        Gather(i);
    }
    m_touched.clear();

    for (std::uint32_t i = 0; i < m_nodes.size(); ++i) {
        Node& n = m_nodes[i];
        if (!n.renderer) continue;
        if (hierarchy) n.transform = n.renderer->transform();
        if (layer) {
            n.layer = n.renderer->gameObject()->layer();
            m_culls[i].layerBit = LayerBit(n);
            for (KeptDraw& d : n.draws) d.call.layer = n.layer;
        }
        if (!n.kept) continue;
        if (sources || (n.mesh && n.mesh->revision() != n.meshRevision)) {
            Gather(i);
        } else if (n.transform->worldStamp() != n.worldStamp) {
            TakePose(i);
        }
    }
}

void RenderNodes::Gather(std::uint32_t i) {
    Node& n = m_nodes[i];
    n.draws.clear();
    n.mesh = n.renderer->keptMesh();
    n.marks = n.mesh != nullptr;
    if (n.mesh) {
        n.meshRevision = n.mesh->revision();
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
    if (!n.mesh) return;
    const Matrix4x4& w = n.transform->localToWorldMatrix();
    const Bounds& local = n.mesh->bounds();
    n.center = w.MultiplyPoint3x4(local.center);
    // The box around the turned and scaled local box: its centre moved, its half sizes summed
    // through the absolute matrix.
    const Vector3 e = local.extents;
    c.center = n.center;
    for (int r = 0; r < 3; ++r)
        c.extents[r] = std::abs(w(r, 0)) * e.x + std::abs(w(r, 1)) * e.y + std::abs(w(r, 2)) * e.z;
    c.bounded = 1;
    for (KeptDraw& d : n.draws) d.call.localToWorld = w;
}

}  // namespace engine
