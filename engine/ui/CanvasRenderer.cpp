#include "engine/ui/CanvasRenderer.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/ui/UIWorld.h"

namespace engine {
namespace {
void Redraw() {
    if (World::TryCurrent()) UIWorld::Current().MarkCanvasesDirty();
}
bool Exact(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

void CanvasRenderer::SetColor(Color color) {
    if (Exact(color, m_color)) return;
    m_color = color;
    Redraw();
}

void CanvasRenderer::SetAlpha(float alpha) {
    if (alpha == m_color.a) return;
    m_color.a = alpha;
    Redraw();
}

void CanvasRenderer::SetCull(bool cull) {
    if (cull == m_cull) return;
    m_cull = cull;
    Redraw();
}

void CanvasRenderer::VisitFields(FieldVisitor& v) { v("m_CullTransparentMesh", m_CullTransparentMesh); }

}  // namespace engine
