#include "engine/ui/CanvasRenderer.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

// Canvases compare the tint and cull flag with what they drew last; nothing to tell them.
void CanvasRenderer::SetColor(Color color) { m_color = color; }

void CanvasRenderer::SetAlpha(float alpha) { m_color.a = alpha; }

void CanvasRenderer::SetCull(bool cull) { m_cull = cull; }

void CanvasRenderer::VisitFields(FieldVisitor& v) { v("m_CullTransparentMesh", m_CullTransparentMesh); }

}  // namespace engine
