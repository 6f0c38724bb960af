/*
 * Holds the colour, material and mesh of something drawn on a canvas, and rebuilds the mesh only
 * when needed. Setters mark the graphic dirty and signal a UI change; UpdatedGeometry later
 * refills m_geometry through OnPopulateMesh, lets the object's mesh modifiers edit it and raises
 * m_geometryVersion. Layout changes go to LayoutRebuilder and colour fades to UIWorld.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/core/Guard.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIWorld.h"
#include "engine/ui/detail/ComponentRoles.h"
#include "engine/ui/detail/UIChanges.h"

namespace engine {
namespace {
bool Exact(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

// Takes over only the content fields; the cached renderer, geometry and gathering canvas are not
// copied, so the copy finds or builds its own.
Graphic::Graphic(const Graphic& other)
    : UIBehaviour(other),
      m_Material(other.m_Material),
      m_Color(other.m_Color),
      m_RaycastTarget(other.m_RaycastTarget) {}

Graphic::~Graphic() = default;

void Graphic::SetColor(Color value) {
    // The exact comparison lets even a tiny colour step through, as slow animations need.
    if (Exact(value, m_Color)) return;
    m_Color = value;
    SetVerticesDirty();
}

Material* Graphic::material() const {
    if (Material* m = m_Material.Get()) return m;
    return defaultMaterial();
}

// Null returns the graphic to the default material.
void Graphic::SetMaterial(Material* material) {
    if (m_Material.Get() == material) return;
    m_Material = material;
    SetMaterialDirty();
}

Material* Graphic::defaultMaterial() const {
    if (Material* m = m_defaultMaterial.Get()) return m;
    Material* m = &UIWorld::Current().defaultMaterial();
    m_defaultMaterial = m;
    return m;
}

Texture* Graphic::mainTexture() const { return Texture2D::whiteTexture(); }

Canvas* Graphic::canvas() const {
    for (const GameObject* go = gameObject(); go; go = go->parentObject()) {
        for (std::size_t i = 1; i < go->componentCount(); ++i) {
            UIBehaviour* ui = detail::As<UIBehaviour>(go->componentAt(i));
            // The cast relies on kCanvasRole being reported by Canvas alone. A disabled canvas is
            // passed over and the search goes on upwards.
            if (ui && ui->uiRole() == kCanvasRole && ui->isActiveAndEnabled()) return static_cast<Canvas*>(ui);
        }
    }
    return nullptr;
}

CanvasRenderer* Graphic::canvasRenderer() const {
    if (CanvasRenderer* r = m_renderer.Get()) return r;
    // A null result is not final: the next call searches again, so a renderer added later is
    // found.
    CanvasRenderer* r = gameObject() ? GetComponent<CanvasRenderer>() : nullptr;
    m_renderer = r;
    return r;
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

// Canvases gather again only after a UI change: the count tells them.
void Graphic::SetVerticesDirty() {
    m_verticesDirty = true;
    detail::UIDrawnChangedAt(gameObject());
}

// The mesh does not depend on the material, so m_verticesDirty is left alone.
void Graphic::SetMaterialDirty() { detail::UIDrawnChangedAt(gameObject()); }

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

bool Graphic::Raycast(Vector2, const Camera*) const { return true; }

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    CanvasRenderer* cr = canvasRenderer();
    if (!cr || (!useRGB && !useAlpha)) return;
    UIWorld::Current().StartFade(*this, target, duration, ignoreTimeScale, useAlpha, useRGB);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is a filler: with useRGB false only the alpha counts.
    CrossFadeColor(Color(1.0f, 1.0f, 1.0f, alpha), duration, ignoreTimeScale, true, false);
}

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    // Corners run clockwise from the bottom left, with texture coordinates spanning 0 to 1.
    vh.AddUIVertexQuad({UIVertex::Make(Vector3(r.xMin(), r.yMin(), 0.0f), m_Color, Vector2(0.0f, 0.0f)),
                        UIVertex::Make(Vector3(r.xMin(), r.yMax(), 0.0f), m_Color, Vector2(0.0f, 1.0f)),
                        UIVertex::Make(Vector3(r.xMax(), r.yMax(), 0.0f), m_Color, Vector2(1.0f, 1.0f)),
                        UIVertex::Make(Vector3(r.xMax(), r.yMin(), 0.0f), m_Color, Vector2(1.0f, 0.0f))});
}

const VertexHelper& Graphic::UpdatedGeometry() {
    // Geometry may name its textures (a text's atlas pages): a new main texture (another font,
    // another sprite) means building it again.
    Texture* main = mainTexture();
    if (main != m_lastMainTexture.Get()) {
        m_lastMainTexture = main;
        m_verticesDirty = true;
    }
    if (!m_verticesDirty) return m_geometry;
    // Cleared before building, so a SetVerticesDirty made during the build leads to another
    // rebuild on the next call.
    m_verticesDirty = false;
    m_geometry.Clear();
    GuardedCall([this] { OnPopulateMesh(m_geometry); }, this);
    if (GameObject* go = gameObject()) {
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->componentAt(i);
            // Modifiers run in component order, each working on the result of those before it.
            auto* modifier = detail::As<IMeshModifier>(c);
            if (modifier && c->isActiveAndEnabled()) GuardedCall([&] { modifier->ModifyMesh(m_geometry); }, c);
        }
    }
    ++m_geometryVersion;
    return m_geometry;
}

void Graphic::OnEnable() {
    SetAllDirty();
    detail::UIChangedAt(gameObject());  // one more graphic to walk past
}

void Graphic::OnDisable() {
    detail::UIChangedAt(gameObject());
    m_depth = -1;
    SetLayoutDirty();
}

// Keeps an id instead of a pointer, so gatheredBy looks the canvas up on each call; a default id
// stands for none.
void Graphic::SetGatheredBy(const Canvas* unit) { m_gatheredBy = unit ? unit->Id() : ObjectId{}; }

Canvas* Graphic::gatheredBy() const { return static_cast<Canvas*>(Object::Resolve(m_gatheredBy)); }

// A new parent can mean another canvas and another layout, so everything is marked.
void Graphic::OnTransformParentChanged() { SetAllDirty(); }

void Graphic::OnCanvasHierarchyChanged() { SetVerticesDirty(); }

void Graphic::VisitFields(FieldVisitor& v) {
    v("m_Material", m_Material);
    v("m_Color", m_Color);
    v("m_RaycastTarget", m_RaycastTarget);
}

}  // namespace engine
