#pragma once
// The base of everything a canvas draws: colour, material, ray-cast target, and the geometry it
// builds into a VertexHelper.
//
// - Geometry is rebuilt only when marked dirty (SetVerticesDirty: colour, size, sprite, text...);
//   mesh effects on the same object (Shadow, Outline: IMeshModifier) then modify it in
//   component order. The canvas gathers the graphics under it in hierarchy order after any UI
//   change and rebuilds its batches only when something it draws changed.
// - Every graphic has a material: the one set, else the shared default UI material.
// - CrossFadeColor / CrossFadeAlpha animate the CanvasRenderer's tint (duration 0: at once), so
//   `color` stays as authored; a new fade replaces the running one.
// - raycastTarget: the graphic takes ray casts (inside its rect, under its masks and blocking
//   canvas groups).
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class FieldVisitor;

// Modifies the geometry of a graphic on the same object after it was built.
class IMeshModifier {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;

protected:
    ~IMeshModifier() = default;
};

class Graphic : public UIBehaviour {
public:
    using RequiredComponents = RequireComponents<RectTransform, CanvasRenderer>;

    ~Graphic() override;

    Color color() const { return m_Color; }
    void SetColor(Color value);
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }

    // Never null: the material set, else the default UI material.
    Material* material() const;
    void SetMaterial(Material* material);
    virtual Material* defaultMaterial() const;
    Material* materialForRendering() const { return material(); }
    // What the geometry samples when a part names no texture of its own.
    virtual Texture* mainTexture() const;

    // The nearest enabled canvas at or above this object.
    Canvas* canvas() const;
    CanvasRenderer* canvasRenderer() const;
    // The place in its canvas's draw order the last time the canvas was gathered; -1 when not
    // drawn.
    int depth() const { return m_depth; }

    void SetAllDirty();
    void SetVerticesDirty();
    void SetMaterialDirty();
    void SetLayoutDirty();
    bool verticesDirty() const { return m_verticesDirty; }

    // Extra test after the rect test (an image's alpha threshold; default: hit).
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // The rect the geometry fills (pixel snapping is not done: canvases draw at any scale).
    Rect GetPixelAdjustedRect() const;
    virtual void SetNativeSize() {}

    // Rebuilds the geometry if dirty; the result stays until the next change.
    const VertexHelper& UpdatedGeometry();
    std::uint64_t geometryVersion() const { return m_geometryVersion; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;
    void VisitFields(FieldVisitor& v);

    // Fields, for content.
    Handle<Material> m_Material;
    Color m_Color = Color::white;
    bool m_RaycastTarget = true;

    // For the canvas's gathering.
    void SetDepth(int depth) { m_depth = depth; }
    // The unit that gathered this graphic last (it must look again when the graphic changes).
    void SetGatheredBy(const Canvas* unit);
    Canvas* gatheredBy() const;

protected:
    Graphic() : UIBehaviour(kGraphicRole) {}
    Graphic(const Graphic& other);

    // Builds the geometry in local space. The default: the rect as one quad in `color`.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    // Looked up once; the handles read null if those go away.
    mutable Handle<CanvasRenderer> m_renderer;
    mutable Handle<Material> m_defaultMaterial;
    Handle<Texture> m_lastMainTexture;
    VertexHelper m_geometry;
    std::uint64_t m_geometryVersion = 0;
    bool m_verticesDirty = true;
    int m_depth = -1;
    ObjectId m_gatheredBy;
};

}  // namespace engine
