#pragma once
// The base of everything a camera draws: materials (shared and per-renderer instances), a
// property block, sorting, and the draws it adds to a camera's list.
//
// - sharedMaterials are assets used as they are; `material` / `materials` replace each shared
//   material of this renderer with its own copy on first access (made once, owned here).
// - SetPropertyBlock copies the block in; GetPropertyBlock copies it out (an empty block when
//   none was set). Values in the block win over the material's for this renderer's draws.
// - A mesh with more submeshes than materials draws only the submeshes that have one.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ShadowCastingMode.h"
#include "engine/scene/Component.h"

namespace engine {

class FieldVisitor;

class DrawList;
class Material;
class Mesh;
class RenderNodes;
struct KeptDraw;

class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& other);
    ~Renderer() override;

    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    Material* material();
    std::vector<Material*> materials();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    bool HasPropertyBlock() const { return !m_block.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return m_block; }

    ShadowCastingMode shadowCastingMode() const { return m_CastShadows; }
    void SetShadowCastingMode(ShadowCastingMode mode) { m_CastShadows = mode; }

    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) {
        m_SortingOrder = order;
        DrawsChanged();
    }
    int sortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int id) {
        m_SortingLayerID = id;
        DrawsChanged();
    }

    // Drawn by some camera in the last rendered frame (an enabled renderer only).
    bool isVisible() const;
    void MarkVisible(bool visible);

    // World-space bounds.
    virtual Bounds bounds() const;
    // Adds this renderer's draws for the list's camera.
    virtual void Collect(DrawList& list) { (void)list; }

    // Renderers whose draws are the same for every camera and stay so until one of their settings
    // changes keep them in the world's render nodes instead of collecting them every frame: they
    // answer true and name the mesh they draw (null: nothing to draw); the node asks for the
    // draws with KeptMeshDraws and keeps their pose itself.
    virtual bool keepsDraws() const { return false; }
    virtual const Mesh* keptMesh() const { return nullptr; }
    // One draw per submesh of `mesh` that has a material, without pose or layer.
    void KeptMeshDraws(const Mesh& mesh, std::vector<KeptDraw>& out) const;
    // For renderers that collect their draws every frame: whether any of them can be inside the
    // list's frustum. True unless the renderer knows its bounds.
    virtual bool MayBeSeen(const DrawList& list) {
        (void)list;
        return true;
    }
    // For renderers that collect their draws every frame: false while they have nothing to draw,
    // so cameras pass over them. A renderer that answers false at times tells of each change
    // with DrawsChanged.
    virtual bool HasDraws() const { return true; }

    void OnEnable() override;
    void OnDisable() override;

    // The serialized fields, for content, cloning and records.
    void VisitFields(FieldVisitor& v);

    std::vector<Handle<Material>> m_Materials;
    int m_SortingOrder = 0;
    int m_SortingLayerID = 0;
    ShadowCastingMode m_CastShadows = ShadowCastingMode::On;

protected:
    // One draw per submesh that has a material.
    void AddMeshDraws(DrawList& list, const Mesh& mesh, const Matrix4x4& localToWorld);
    Material* InstanceOf(std::size_t slot);
    // Something the kept draws are made from changed: they are gathered again before the next
    // camera draws.
    void DrawsChanged();

private:
    friend class RenderNodes;
    friend class RenderWorld;

    std::vector<std::unique_ptr<Material>> m_instances;
    MaterialPropertyBlock m_block;
    // The nodes this renderer is kept in while enabled, and its slot there.
    RenderNodes* m_nodes = nullptr;
    std::uint32_t m_node = 0;
    // Where it is in its world's list of renderers while enabled.
    std::uint32_t m_listed = 0;
};

}  // namespace engine
