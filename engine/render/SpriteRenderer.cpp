/*
 * Draws a sprite as a quad of two triangles. Collect takes the sprite's local bounds and texture
 * coordinates, writes them into a mesh this renderer owns, and adds one draw call with the
 * object's matrix and sorting values to the list. MayBeSeen tests the world box of the same quad
 * against the list's frustum.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
Material* DefaultSpriteMaterial() {
    static Material* m = new Material(Shader::Find("Sprites/Default"));
    return m;
}
}  // namespace

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(DefaultSpriteMaterial()); }
// m_quad and m_drawBlock are left out: the mesh has a single owner, so the copy builds its own on
// its first Collect.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : Renderer(o), m_Sprite(o.m_Sprite), m_Color(o.m_Color), m_FlipX(o.m_FlipX), m_FlipY(o.m_FlipY) {}
SpriteRenderer::~SpriteRenderer() = default;

Sprite* SpriteRenderer::sprite() const { return m_Sprite.Get(); }
void SpriteRenderer::SetSprite(Sprite* sprite) { m_Sprite = Handle<Sprite>(sprite); }

Bounds SpriteRenderer::bounds() const {
    Sprite* s = sprite();
    if (!s) return Renderer::bounds();
    const Bounds local = s->bounds();
    return Bounds(transform()->TransformPoint(local.center), Vector3::Scale(local.size(), transform()->lossyScale()));
}

bool SpriteRenderer::MayBeSeen(const DrawList& list) {
    Sprite* s = sprite();
    // Without a sprite or a material Collect adds nothing.
    if (!s || !sharedMaterial()) return false;
    const Bounds b = s->bounds();
    const Vector3 lo = b.min(), hi = b.max();
    const Matrix4x4& w = transform()->localToWorldMatrix();
    // The quad lies in the object's x/y plane: its centre moved, its half sizes summed through
    // the absolute matrix (the box around the turned and scaled quad).
    const Vector3 half((hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, 0.0f);
    const Vector3 centre = w.MultiplyPoint3x4(Vector3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, 0.0f));
    Vector3 extents;
    // Half sizes (2, 1) turned 90 degrees about z: the x row (0, -1) gives 1 and the y row (1, 0)
    // gives 2.
    for (int r = 0; r < 3; ++r) extents[r] = std::abs(w(r, 0)) * half.x + std::abs(w(r, 1)) * half.y;
    return list.frustum().Intersects(centre, extents);
}

void SpriteRenderer::Collect(DrawList& list) {
    Sprite* s = sprite();
    Material* m = sharedMaterial();
    if (!s || !m) return;
    // Made on the first Collect and refilled on later ones.
    if (!m_quad) m_quad = std::make_unique<Mesh>("Sprite");
    const Bounds b = s->bounds();
    const Vector3 lo = b.min(), hi = b.max();
    Rect uv = s->uvRect();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // Flipping swaps texture coordinates, not corners, so the quad's place and winding stay the
    // same.
    if (m_FlipX) std::swap(u0, u1);
    if (m_FlipY) std::swap(v0, v1);
    m_quad->SetVertices({{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}});
    m_quad->SetUVs(0, {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    m_quad->SetColors({m_Color, m_Color, m_Color, m_Color});
    m_quad->SetTriangles(std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    // The renderer's own properties come first and the sprite's texture is set on top of them.
    m_drawBlock = propertyBlock();
    m_drawBlock.SetTexture("_MainTex", s->texture());
    DrawCall call;
    // The call points at members, not locals, so the mesh and the block still exist after Collect
    // returns.
    call.mesh = m_quad.get();
    call.material = m;
    call.properties = &m_drawBlock;
    call.localToWorld = transform()->localToWorldMatrix();
    call.layer = gameObject()->layer();
    call.sourceId = GetInstanceID();
    list.Add(call, m->renderQueue(), transform()->position(), sortingLayerID(), sortingOrder());
    MarkVisible(true);
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v("m_Sprite", m_Sprite);
    v("m_Color", m_Color);
    v("m_FlipX", m_FlipX);
    v("m_FlipY", m_FlipY);
}

}  // namespace engine
