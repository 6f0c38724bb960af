/*
 * Keeps a renderer's materials, property block and sorting values, and combines them with a mesh
 * into draws. Draws leave by two paths: AddMeshDraws fills a camera's list directly, while
 * KeptMeshDraws hands over draws that the render nodes hold on to. Changes that would make kept
 * draws stale go through DrawsChanged, which touches the renderer's node. m_Materials holds a
 * handle per slot, and m_instances owns the private copies that some of those handles point to.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderNodes.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// The node pointer, node slot and world index are left at their defaults, so a copy belongs to no
// render nodes even when its source is enabled.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      m_SortingOrder(other.m_SortingOrder),
      m_SortingLayerID(other.m_SortingLayerID),
      m_CastShadows(other.m_CastShadows),
      m_block(other.m_block) {
    // A copy gets its own copies of the source's instance materials, and shares the shared ones.
    for (const Handle<Material>& h : other.m_Materials) {
        Material* m = h.Get();
        bool owned = false;
        // Ownership is decided by identity: a slot counts as an instance when m_instances holds
        // that very object.
        for (const auto& inst : other.m_instances) owned = owned || inst.get() == m;
        if (owned) {
            m_instances.push_back(m->Clone());
            m_instances.back()->SetName(m->name());
            m_Materials.emplace_back(m_instances.back().get());
        } else {
            m_Materials.push_back(h);
        }
    }
}

Renderer::Renderer() = default;
Renderer::~Renderer() {
    // While m_nodes is set the nodes still refer to this renderer, so it has to leave them before
    // its memory goes away.
    if (m_nodes) m_nodes->Remove(*this);
}

// Without nodes there are no kept draws to refresh, so setters can call this before the renderer
// is enabled.
void Renderer::DrawsChanged() {
    if (m_nodes) m_nodes->Touch(m_node);
}

bool Renderer::isVisible() const { return m_nodes && m_nodes->WasSeen(m_node); }
void Renderer::MarkVisible(bool visible) {
    if (m_nodes) m_nodes->MarkSeen(m_node, visible);
}

Material* Renderer::sharedMaterial() const { return m_Materials.empty() ? nullptr : m_Materials[0].Get(); }

// Changes slot 0 and leaves later slots alone. An instance that was in the slot stays owned by
// m_instances, so pointers handed out by material() remain valid.
void Renderer::SetSharedMaterial(Material* material) {
    if (m_Materials.empty())
        m_Materials.emplace_back(material);
    else
        m_Materials[0] = Handle<Material>(material);
    DrawsChanged();
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> out;
    for (const auto& h : m_Materials) out.push_back(h.Get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    m_Materials.clear();
    for (Material* m : materials) m_Materials.emplace_back(m);
    DrawsChanged();
}

// The slot must be in range. A material found in m_instances is returned as it is, so repeated
// calls clone once. If slots 0 and 1 share a material, each gets its own clone, because only the
// requested slot's handle is replaced.
Material* Renderer::InstanceOf(std::size_t slot) {
    Material* current = m_Materials[slot].Get();
    for (const auto& inst : m_instances)
        if (inst.get() == current) return current;
    if (!current) return nullptr;
    m_instances.push_back(current->Clone());
    m_Materials[slot] = Handle<Material>(m_instances.back().get());
    DrawsChanged();
    return m_instances.back().get();
}

Material* Renderer::material() {
    if (m_Materials.empty()) return nullptr;
    return InstanceOf(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (std::size_t i = 0; i < m_Materials.size(); ++i) out.push_back(InstanceOf(i));
    return out;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    // Kept draws point at the block, or at none while it is empty.
    const bool wasEmpty = m_block.isEmpty();
    m_block = block;
    // A block that stays non-empty needs no refresh: kept draws hold the address of m_block, which
    // assignment does not change.
    if (wasEmpty != m_block.isEmpty()) DrawsChanged();
}
void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_block; }

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero); }

void Renderer::OnEnable() { RenderWorld::Current().Add(this); }
void Renderer::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

void Renderer::AddMeshDraws(DrawList& list, const Mesh& mesh, const Matrix4x4& localToWorld) {
    const Vector3 center = localToWorld.MultiplyPoint3x4(mesh.bounds().center);
    const int subs = mesh.subMeshCount();
    // The smaller count wins: 3 submeshes with 2 materials give 2 draws, and the third submesh is
    // left out.
    const int count = subs < static_cast<int>(m_Materials.size()) ? subs : static_cast<int>(m_Materials.size());
    const MaterialPropertyBlock* block = m_block.isEmpty() ? nullptr : &m_block;
    const int layer = gameObject()->layer();
    for (int i = 0; i < count; ++i) {
        const Material* m = m_Materials[static_cast<std::size_t>(i)].Get();
        // An empty slot skips its submesh without shifting the others, since i indexes both.
        if (!m) continue;
        DrawCall call;
        call.mesh = &mesh;
        call.submesh = i;
        call.material = m;
        call.properties = block;
        call.localToWorld = localToWorld;
        call.layer = layer;
        call.sourceId = GetInstanceID();
        list.Add(call, m->renderQueue(), center, m_SortingLayerID, m_SortingOrder);
    }
    MarkVisible(true);
}

// Pairs submeshes with materials as AddMeshDraws does, and appends to out without clearing it. The
// draws store plain pointers to the mesh, materials and m_block, so those must outlive them.
void Renderer::KeptMeshDraws(const Mesh& mesh, std::vector<KeptDraw>& out) const {
    const int subs = mesh.subMeshCount();
    const int count = subs < static_cast<int>(m_Materials.size()) ? subs : static_cast<int>(m_Materials.size());
    const MaterialPropertyBlock* block = m_block.isEmpty() ? nullptr : &m_block;
    for (int i = 0; i < count; ++i) {
        const Material* m = m_Materials[static_cast<std::size_t>(i)].Get();
        if (!m) continue;
        KeptDraw& d = out.emplace_back();
        d.call.mesh = &mesh;
        d.call.submesh = i;
        d.call.material = m;
        d.call.properties = block;
        d.call.sourceId = GetInstanceID();
        d.queue = m->renderQueue();
        d.sortingLayer = m_SortingLayerID;
        d.sortingOrder = m_SortingOrder;
    }
}

void Renderer::VisitFields(FieldVisitor& v) {
    // Content, records and clones write the fields directly.
    DrawsChanged();
    v("m_Materials", m_Materials);
    v("m_SortingOrder", m_SortingOrder);
    v("m_SortingLayerID", m_SortingLayerID);
    v("m_CastShadows", m_CastShadows);
}

}  // namespace engine
