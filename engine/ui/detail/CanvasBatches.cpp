#include "engine/ui/detail/CanvasBatches.h"

#include <array>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/detail/CanvasWalk.h"
#include "engine/ui/detail/UIChanges.h"

namespace engine::detail {
namespace {

struct ClipVertex {
    Vector3 p;
    Color c;
    Vector2 uv;
};

ClipVertex Mix(const ClipVertex& a, const ClipVertex& b, float t) {
    return ClipVertex{Vector3::LerpUnclamped(a.p, b.p, t), Color::LerpUnclamped(a.c, b.c, t),
                      Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

// Cuts a convex polygon by one edge of the clip rect (keeping coordinate `axis` on the side
// given by `sign` of `limit`).
int ClipEdge(const ClipVertex* in, int n, ClipVertex* out, int axis, float limit, float sign) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const float da = (a.p[axis] - limit) * sign;
        const float db = (b.p[axis] - limit) * sign;
        if (da >= 0.0f) out[m++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) out[m++] = Mix(a, b, da / (da - db));
    }
    return m;
}

Rect BoundsInCanvas(const RectMask2D& mask, const Matrix4x4& canvasInverse) {
    const Rect r = mask.clipRect();
    const Matrix4x4 m = canvasInverse * mask.transform()->localToWorldMatrix();
    const Vector3 corners[4] = {
        m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0.0f)), m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0.0f)),
        m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0.0f)), m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0.0f))};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector3& c : corners) {
        x0 = Mathf::Min(x0, c.x);
        x1 = Mathf::Max(x1, c.x);
        y0 = Mathf::Min(y0, c.y);
        y1 = Mathf::Max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = Mathf::Max(a.xMin(), b.xMin()), y0 = Mathf::Max(a.yMin(), b.yMin());
    const float x1 = Mathf::Min(a.xMax(), b.xMax()), y1 = Mathf::Min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, Mathf::Max(x0, x1), Mathf::Max(y0, y1));
}

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Overlays (and camera canvases without a camera) draw flat.
bool Flattened(const Canvas& unit) {
    const Canvas* root = unit.rootCanvas();
    return root && (root->renderMode() == RenderMode::ScreenSpaceOverlay ||
                    (root->renderMode() == RenderMode::ScreenSpaceCamera && !root->worldCamera()));
}

}  // namespace

bool DrawEntry::operator==(const DrawEntry& o) const {
    return graphic == o.graphic && version == o.version && alpha == o.alpha && SameColor(tint, o.tint) &&
           SameMatrix(toCanvas, o.toCanvas) && clipped == o.clipped && (!clipped || clip == o.clip) &&
           material == o.material && mainTexture == o.mainTexture;
}

bool CanvasBatches::Current(const Canvas& unit) const {
    if (!m_built || m_changed || !m_watched || m_key != UIStateKey() || m_flattened != Flattened(unit)) return false;
    for (std::size_t i = 0; i < m_used; ++i) {
        const CanvasBatch& b = m_batches[i];
        if ((b.material && !Object::Resolve(b.materialId)) || (b.texture && !Object::Resolve(b.textureId)))
            return false;
    }
    return true;
}

bool CanvasBatches::Update(Canvas& unit, bool force) {
    // The key before the walk: geometry built on the way may move it on (a font's new page),
    // and the next frame must look again then.
    const std::uint64_t key = UIStateKey();
    m_changed = false;
    m_next.clear();
    m_walked.clear();
    m_walkedMasks.clear();
    const Matrix4x4 canvasInverse = unit.transform()->worldToLocalMatrix();
    int depth = 0;
    const bool unwatched = WalkCanvas(unit, [&](Graphic& g, const CanvasWalkState& s) {
        m_walked.push_back(WalkedGraphic{&g, s.blocksRaycasts, static_cast<std::uint32_t>(m_walkedMasks.size()),
                                         static_cast<std::uint32_t>(s.masks.size())});
        m_walkedMasks.insert(m_walkedMasks.end(), s.masks.begin(), s.masks.end());
        g.SetGatheredBy(&unit);
        CanvasRenderer* cr = g.canvasRenderer();
        if (cr && cr->cull()) {
            g.SetDepth(-1);
            return;
        }
        g.UpdatedGeometry();
        DrawEntry e;
        e.graphic = g.Id();
        e.version = g.geometryVersion();
        e.alpha = s.alpha;
        e.tint = cr ? cr->GetColor() : Color::white;
        e.toCanvas = canvasInverse * g.transform()->localToWorldMatrix();
        if (!s.masks.empty()) {
            e.clipped = true;
            e.clip = BoundsInCanvas(*s.masks.front(), canvasInverse);
            for (std::size_t i = 1; i < s.masks.size(); ++i)
                e.clip = Intersect(e.clip, BoundsInCanvas(*s.masks[i], canvasInverse));
        }
        e.material = g.materialForRendering();
        e.mainTexture = g.mainTexture();
        g.SetDepth(depth++);
        m_next.push_back(e);
    });
    const bool flatten = Flattened(unit);
    const bool changed = force || !m_built || flatten != m_flattened || m_next != m_entries;
    m_entries.swap(m_next);
    m_key = key;
    m_watched = !unwatched;
    if (!changed) return false;
    m_flattened = flatten;
    Build(flatten);
    m_built = true;
    return true;
}

void CanvasBatches::Build(bool flattenZ) {
    m_used = 0;
    m_vertexCount = 0;
    CanvasBatch* current = nullptr;
    auto flush = [&] {
        if (!current) return;
        Mesh& mesh = *current->mesh;
        m_vertexCount += static_cast<int>(m_positions.size());
        mesh.SetVertices(std::move(m_positions));
        mesh.SetUVs(0, std::move(m_uvs));
        mesh.SetColors(std::move(m_colors));
        mesh.SetTriangles(std::move(m_indices));
        m_positions.clear();
        m_uvs.clear();
        m_colors.clear();
        m_indices.clear();
        current = nullptr;
    };
    auto batchFor = [&](Material* material, Texture* texture) -> CanvasBatch& {
        if (current && current->material == material && current->texture == texture) return *current;
        flush();
        if (m_used == m_batches.size()) m_batches.emplace_back();
        current = &m_batches[m_used++];
        current->material = material;
        current->texture = texture;
        current->materialId = material ? material->Id() : ObjectId{};
        current->textureId = texture ? texture->Id() : ObjectId{};
        current->block.Clear();
        current->block.SetTexture("_MainTex", texture);
        return *current;
    };

    std::array<ClipVertex, 12> polyA{}, polyB{};
    for (const DrawEntry& e : m_entries) {
        auto* g = static_cast<Graphic*>(Object::Resolve(e.graphic));
        if (!g) continue;
        const float alpha = e.alpha * e.tint.a;
        if (alpha <= 0.0f) continue;
        const Color tint(e.tint.r, e.tint.g, e.tint.b, alpha);
        Material* material = g->materialForRendering();
        for (const VertexHelper::Part& part : g->UpdatedGeometry().parts()) {
            if (part.indices.empty()) continue;
            Texture* texture = part.texture ? part.texture : g->mainTexture();
            batchFor(material, texture);
            auto emit = [&](const ClipVertex& v) {
                Vector3 p = v.p;
                if (flattenZ) p.z = 0.0f;
                m_positions.push_back(p);
                m_colors.push_back(v.c);
                m_uvs.push_back(v.uv);
                return static_cast<std::uint32_t>(m_positions.size() - 1);
            };
            auto transformed = [&](std::uint32_t index) {
                const UIVertex& v = part.vertices[index];
                return ClipVertex{e.toCanvas.MultiplyPoint3x4(v.position), v.color * tint, v.uv0};
            };
            if (!e.clipped) {
                const std::uint32_t base = static_cast<std::uint32_t>(m_positions.size());
                for (std::size_t i = 0; i < part.vertices.size(); ++i) emit(transformed(static_cast<std::uint32_t>(i)));
                for (std::uint32_t i : part.indices)
                    if (i < part.vertices.size()) m_indices.push_back(base + i);
                continue;
            }
            const Rect& clip = e.clip;
            for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
                const std::uint32_t ia = part.indices[t], ib = part.indices[t + 1], ic = part.indices[t + 2];
                if (ia >= part.vertices.size() || ib >= part.vertices.size() || ic >= part.vertices.size()) continue;
                polyA[0] = transformed(ia);
                polyA[1] = transformed(ib);
                polyA[2] = transformed(ic);
                int n = 3;
                n = ClipEdge(polyA.data(), n, polyB.data(), 0, clip.xMin(), 1.0f);
                n = ClipEdge(polyB.data(), n, polyA.data(), 0, clip.xMax(), -1.0f);
                n = ClipEdge(polyA.data(), n, polyB.data(), 1, clip.yMin(), 1.0f);
                n = ClipEdge(polyB.data(), n, polyA.data(), 1, clip.yMax(), -1.0f);
                if (n < 3) continue;
                const std::uint32_t first = emit(polyA[0]);
                std::uint32_t prev = emit(polyA[1]);
                for (int k = 2; k < n; ++k) {
                    const std::uint32_t cur = emit(polyA[static_cast<std::size_t>(k)]);
                    m_indices.push_back(first);
                    m_indices.push_back(prev);
                    m_indices.push_back(cur);
                    prev = cur;
                }
            }
        }
    }
    flush();
    // Batches beyond the used ones keep their meshes for reuse but draw nothing.
    for (std::size_t i = m_used; i < m_batches.size(); ++i) m_batches[i].mesh->Clear();
}

}  // namespace engine::detail
