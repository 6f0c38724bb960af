/*
 * Each hider shows or hides one part of its object, through the active flag, a component's enabled
 * flag or a colour. Start applies the current HideEntityCheat::UIShown() state through the same
 * Toggle that later changes use. Where a class keeps a handle or a colour, Start fills it first,
 * because Toggle depends on it. If the component is not there, Toggle does nothing.
 */
#include "Corvane/Modules/CheatMenu/CheatHiders.h"

#include "Corvane/Modules/CheatMenu/HideEntityCheat.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Corvane {

namespace {

// Alpha 0 makes the element invisible while its component stays enabled.
constexpr engine::Color kHidden{1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

void CheatHider_SceneObject::Start() { Toggle(HideEntityCheat::UIShown()); }
void CheatHider_SceneObject::Toggle(bool enable) { gameObject()->SetActive(enable); }

void CheatHider_MeshRenderer::Start() { Toggle(HideEntityCheat::UIShown()); }
void CheatHider_MeshRenderer::Toggle(bool enable) {
    if (auto* r = GetComponent<engine::MeshRenderer>()) r->SetEnabled(enable);
}

void CheatHider_Canvas::Start() { Toggle(HideEntityCheat::UIShown()); }
void CheatHider_Canvas::Toggle(bool enable) {
    if (auto* c = GetComponent<engine::Canvas>()) c->SetEnabled(enable);
}

void CheatHider_Graphics::Start() {
    m_Graphic = GetComponent<engine::Graphic>();
    // The colour must be read before Toggle runs: Toggle may write kHidden, and that would then be
    // the colour brought back.
    if (engine::Graphic* g = m_Graphic.Get()) m_Color = g->color();
    Toggle(HideEntityCheat::UIShown());
}
void CheatHider_Graphics::Toggle(bool enable) {
    if (engine::Graphic* g = m_Graphic.Get()) g->SetColor(enable ? m_Color : kHidden);
}

void CheatHider_Shadow::Start() {
    m_Shadow = GetComponent<engine::Shadow>();
    Toggle(HideEntityCheat::UIShown());
}
void CheatHider_Shadow::Toggle(bool enable) {
    if (engine::Shadow* s = m_Shadow.Get()) s->SetEnabled(enable);
}

void CheatHider_SpriteRenderer::Start() {
    m_SpriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* s = m_SpriteRenderer.Get()) m_Color = s->color();
    Toggle(HideEntityCheat::UIShown());
}
void CheatHider_SpriteRenderer::Toggle(bool enable) {
    // A colour given to the sprite after Start is not remembered; showing it again writes back the
    // one read there.
    if (engine::SpriteRenderer* s = m_SpriteRenderer.Get()) s->SetColor(enable ? m_Color : kHidden);
}

void CheatHider_LineRenderer::Start() {
    m_LineRenderer = GetComponent<engine::LineRenderer>();
    Toggle(HideEntityCheat::UIShown());
}
void CheatHider_LineRenderer::Toggle(bool enable) {
    if (engine::LineRenderer* l = m_LineRenderer.Get()) l->SetEnabled(enable);
}

}  // namespace Corvane
