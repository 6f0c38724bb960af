/*
 * Finds the mesh held by the MeshFilter on the same object and turns it into world bounds and
 * draws; without a mesh, bounds fall back to the base class and nothing is drawn.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

MeshFilter* MeshRenderer::Filter() const {
    MeshFilter* f = m_filter.Get();
    // The cached handle counts only while its filter sits on this object; otherwise the lookup
    // runs again.
    if (f && f->gameObject() == gameObject()) return f;
    f = GetComponent<MeshFilter>();
    m_filter = Handle<MeshFilter>(f);
    return f;
}

Bounds MeshRenderer::bounds() const {
    MeshFilter* f = Filter();
    Mesh* m = f ? f->sharedMesh() : nullptr;
    if (!m) return Renderer::bounds();
    const Matrix4x4& w = transform()->localToWorldMatrix();
    const Bounds& local = m->bounds();
    Bounds out(w.MultiplyPoint3x4(local.center), Vector3::zero);
    // The bits of i pick the corner: 5 takes max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(i & 1 ? local.max().x : local.min().x, i & 2 ? local.max().y : local.min().y,
                             i & 4 ? local.max().z : local.min().z);
        out.Encapsulate(w.MultiplyPoint3x4(corner));
    }
    return out;
}

const Mesh* MeshRenderer::keptMesh() const {
    MeshFilter* f = Filter();
    return f ? f->sharedMesh() : nullptr;
}

void MeshRenderer::Collect(DrawList& list) {
    MeshFilter* f = Filter();
    Mesh* m = f ? f->sharedMesh() : nullptr;
    if (!m) return;
    AddMeshDraws(list, *m, transform()->localToWorldMatrix());
}

}  // namespace engine
