#include "engine/ui/CanvasRenderer.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/detail/UIChanges.h"

namespace engine {

namespace {
bool Exact(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

// A tint or cull flag set to what it already is leaves the canvases as they are.
void CanvasRenderer::SetColor(Color color) {
    if (Exact(color, m_color)) return;
    m_color = color;
    detail::UIDrawnChangedAt(gameObject());
}

void CanvasRenderer::SetAlpha(float alpha) {
    if (alpha == m_color.a) return;
    m_color.a = alpha;
    detail::UIDrawnChangedAt(gameObject());
}

void CanvasRenderer::SetCull(bool cull) {
    if (cull == m_cull) return;
    m_cull = cull;
    detail::UIChangedAt(gameObject());
}

void CanvasRenderer::VisitFields(FieldVisitor& v) { v("m_CullTransparentMesh", m_CullTransparentMesh); }

}  // namespace engine
