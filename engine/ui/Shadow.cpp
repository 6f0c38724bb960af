/*
 * Builds shadows and outlines by adding recoloured copies of a graphic's triangles to its mesh.
 * ModifyMesh takes each part's vertex stream, lets ModifyStream rewrite it and puts it back. The
 * setters only store a value and mark the graphic's vertices dirty, so the change shows once the
 * mesh is rebuilt.
 */
#include "engine/ui/Shadow.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"

namespace engine {

void BaseMeshEffect::ModifyMesh(VertexHelper& vh) {
    std::vector<UIVertex> stream;
    for (int p = 0; p < vh.partCount(); ++p) {
        vh.GetUIVertexStream(stream, p);
        // Subclasses are therefore not called for empty parts.
        if (stream.empty()) continue;
        ModifyStream(stream);
        vh.SetUIVertexStream(stream, p);
    }
}

// Does nothing when the object has no Graphic.
void BaseMeshEffect::Refresh() {
    if (auto* g = GetComponent<Graphic>()) g->SetVerticesDirty();
}

void Shadow::SetEffectColor(Color c) {
    m_EffectColor = c;
    Refresh();
}

// Each axis is limited separately: (1000, -5) is stored as (600, -5).
void Shadow::SetEffectDistance(Vector2 d) {
    // Far shadows are almost always a typo; the usual limit keeps them near the graphic.
    d.x = Mathf::Clamp(d.x, -600.0f, 600.0f);
    d.y = Mathf::Clamp(d.y, -600.0f, 600.0f);
    m_EffectDistance = d;
    Refresh();
}

void Shadow::SetUseGraphicAlpha(bool on) {
    m_UseGraphicAlpha = on;
    Refresh();
}

// The loop variable is a copy, so the source stays intact for further calls. The effect colour
// replaces the vertex colour, and only alpha can carry over: 0.5 times a vertex alpha of 0.8 gives
// 0.4.
void Shadow::AppendCopy(const std::vector<UIVertex>& stream, std::vector<UIVertex>& out, Vector2 offset) const {
    for (UIVertex v : stream) {
        v.position.x += offset.x;
        v.position.y += offset.y;
        Color c = m_EffectColor;
        if (m_UseGraphicAlpha) c.a *= v.color.a;
        v.color = c;
        out.push_back(v);
    }
}

void Shadow::ModifyStream(std::vector<UIVertex>& stream) {
    std::vector<UIVertex> out;
    out.reserve(stream.size() * 2);
    AppendCopy(stream, out, m_EffectDistance);
    // The original goes in last so that it is drawn over its shadow.
    out.insert(out.end(), stream.begin(), stream.end());
    stream.swap(out);
}

void Outline::ModifyStream(std::vector<UIVertex>& stream) {
    std::vector<UIVertex> out;
    // Four copies plus the original: 6 vertices become 30.
    out.reserve(stream.size() * 5);
    const Vector2 d = m_EffectDistance;
    AppendCopy(stream, out, Vector2(d.x, d.y));
    AppendCopy(stream, out, Vector2(d.x, -d.y));
    AppendCopy(stream, out, Vector2(-d.x, d.y));
    AppendCopy(stream, out, Vector2(-d.x, -d.y));
    out.insert(out.end(), stream.begin(), stream.end());
    stream.swap(out);
}

void Shadow::VisitFields(FieldVisitor& v) {
    v("m_EffectColor", m_EffectColor);
    v("m_EffectDistance", m_EffectDistance);
    v("m_UseGraphicAlpha", m_UseGraphicAlpha);
}

}  // namespace engine
