#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIWorld.h"
#include "engine/ui/detail/CanvasBatches.h"
#include "engine/ui/detail/ComponentRoles.h"

namespace engine {
namespace {

bool SameV3(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Moves on whenever a canvas starts or stops counting for the lookups above (its OnEnable and
// OnDisable come right after its active-and-enabled flag flips) or goes away. Starts at 1 so that
// a key made from it is never 0.
std::uint64_t g_canvasStates = 1;

std::uint64_t AboveKey() { return Transform::hierarchyCount() + g_canvasStates; }

Canvas* NearestCanvasAbove(const GameObject* go) {
    if (!go) return nullptr;
    for (GameObject* p = go->parentObject(); p; p = p->parentObject()) {
        for (std::size_t i = 1; i < p->componentCount(); ++i) {
            UIBehaviour* ui = detail::As<UIBehaviour>(p->componentAt(i));
            if (ui && ui->uiRole() == UIBehaviour::kCanvasRole && ui->isActiveAndEnabled())
                return static_cast<Canvas*>(ui);
        }
    }
    return nullptr;
}

}  // namespace

Canvas::Canvas() : UIBehaviour(kCanvasRole), m_batches(std::make_unique<detail::CanvasBatches>()) {}

Canvas::Canvas(const Canvas& other)
    : UIBehaviour(other),
      m_RenderMode(other.m_RenderMode),
      m_Camera(other.m_Camera),
      m_PlaneDistance(other.m_PlaneDistance),
      m_PixelPerfect(other.m_PixelPerfect),
      m_OverrideSorting(other.m_OverrideSorting),
      m_SortingOrder(other.m_SortingOrder),
      m_SortingLayerID(other.m_SortingLayerID),
      m_ScaleFactor(other.m_ScaleFactor),
      m_ReferencePixelsPerUnit(other.m_ReferencePixelsPerUnit),
      m_batches(std::make_unique<detail::CanvasBatches>()) {}

Canvas::~Canvas() {
    ++g_canvasStates;
    detail::UIChanged();
}

const Canvas::Above& Canvas::above() const {
    const std::uint64_t key = AboveKey();
    if (m_above.key != key) {
        // The root is the parent's: one walk up to the nearest canvas, whose own lookup (under
        // the same key) is then reused by every canvas below it.
        Canvas* parent = NearestCanvasAbove(gameObject());
        m_above.parent = parent;
        m_above.root = parent ? parent->rootCanvas() : const_cast<Canvas*>(this);
        m_above.key = key;
    }
    return m_above;
}

Canvas* Canvas::parentCanvas() const { return above().parent; }

const std::vector<int>& Canvas::hierarchyPath() const {
    const std::uint64_t key = Transform::hierarchyCount() + 1;
    if (m_pathKey != key) {
        m_path.clear();
        for (const Transform* t = transform(); t; t = t->parent()) m_path.push_back(t->GetSiblingIndex());
        std::reverse(m_path.begin(), m_path.end());
        m_pathKey = key;
    }
    return m_path;
}

Canvas* Canvas::rootCanvas() const { return above().root; }

RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    return root->m_RenderMode;
}

int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || m_OverrideSorting) return sortingOrder();
    return parentCanvas()->effectiveSortingOrder();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->m_ScaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0.0f)) factor = 1.0f;
    Set(m_ScaleFactor, factor);
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->m_RenderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera();
        case RenderMode::WorldSpace: return root->worldCamera() ? root->worldCamera() : Camera::main();
    }
    return nullptr;
}

template <class T> T* Canvas::FindOnObject(Handle<T>& found, std::uint64_t& key) const {
    if (T* t = found.Get()) return t;  // components stay on their object, and in their order
    const std::uint64_t now = FindableChangeCount() + 1;
    if (!found.Id() && key == now) return nullptr;  // none then, and none added since
    T* t = gameObject() ? GetComponent<T>() : nullptr;
    found = t;
    key = now;
    return t;
}

CanvasScaler* Canvas::scaler() const { return FindOnObject(m_scaler, m_scalerKey); }

GraphicRaycaster* Canvas::raycaster() const { return FindOnObject(m_raycaster, m_raycasterKey); }

RectTransform* Canvas::rectTransform() const { return detail::As<RectTransform>(transform()); }

void Canvas::DriveRootRect() {
    if (!isRootCanvas() || m_RenderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Camera* camera = m_RenderMode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (camera) screen = camera->pixelRect().size();
    const float s = m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
    const Vector2 size = screen / s;

    if (rt->anchorMin().x != 0.0f || rt->anchorMin().y != 0.0f || rt->anchorMax().x != 0.0f ||
        rt->anchorMax().y != 0.0f)
        rt->SetAnchors(Vector2::zero, Vector2::zero);
    if (rt->pivot().x != 0.5f || rt->pivot().y != 0.5f) rt->SetPivot(Vector2(0.5f, 0.5f));
    if (rt->sizeDelta().x != size.x || rt->sizeDelta().y != size.y) rt->SetSizeDelta(size);

    float unit = s;  // world units per canvas unit
    if (camera) {
        const float worldHeight =
            camera->orthographic() ? 2.0f * camera->orthographicSize()
                                   : 2.0f * m_PlaneDistance * Mathf::Tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        unit = size.y > 0.0f ? worldHeight / size.y : 1.0f;
    }
    // The pose part reads world values up the parents and the camera: it is skipped while
    // neither this rect's nor the camera's world pose can have moved since it was last driven.
    const std::uint64_t cameraStamp = camera ? camera->transform()->worldStamp() : 0;
    if (m_driven.rectStamp == rt->worldStamp() && m_driven.rectStamp != 0 && m_driven.camera == camera &&
        m_driven.cameraStamp == cameraStamp && m_driven.screen.x == screen.x && m_driven.screen.y == screen.y &&
        m_driven.unit == unit && m_driven.planeDistance == m_PlaneDistance)
        return;

    Vector3 position(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    Quaternion rotation = Quaternion::identity;
    if (camera) {
        const Transform* ct = camera->transform();
        position = ct->position() + ct->forward() * m_PlaneDistance;
        rotation = ct->rotation();
    }
    Vector3 scale(unit, unit, unit);
    if (const Transform* p = rt->parent()) {
        // A root canvas under a plain object still covers the screen.
        const Vector3 ps = p->lossyScale();
        scale = Vector3(ps.x != 0.0f ? unit / ps.x : unit, ps.y != 0.0f ? unit / ps.y : unit,
                        ps.z != 0.0f ? unit / ps.z : unit);
    }
    if (!SameV3(rt->localScale(), scale)) rt->SetLocalScale(scale);
    const Quaternion r = rt->rotation();
    if (r.x != rotation.x || r.y != rotation.y || r.z != rotation.z || r.w != rotation.w) rt->SetRotation(rotation);
    if (!SameV3(rt->position(), position)) rt->SetPosition(position);
    // Reading the world pose leaves it clean, so that any later move gives it a new stamp.
    (void)rt->localToWorldMatrix();
    m_driven =
        Driven{rt->worldStamp(), camera, camera ? camera->transform()->worldStamp() : 0, screen, unit, m_PlaneDistance};
}

void Canvas::OnEnable() {
    ++g_canvasStates;
    detail::UIChanged();
    UIWorld::Current().Add(this);
}

void Canvas::OnDisable() {
    ++g_canvasStates;
    detail::UIChanged();
    if (UIWorld* ui = UIWorld::Find()) ui->Remove(this);
}

// The units this canvas left and joined see their objects change; the units at and below it
// walk again for the masks and groups now above them, and the graphics below it build their
// geometry again. The other units keep what they hold.
void Canvas::OnTransformParentChanged() {
    GameObject* go = gameObject();
    if (!go) return;
    detail::UIChangedBelow(go);
    for (UIBehaviour* ui : go->GetComponentsInChildren<UIBehaviour>()) ui->OnCanvasHierarchyChanged();
}

void Canvas::DrawInCamera() {
    const std::vector<detail::BatchDraw>& draws = m_batches->draws();
    if (draws.empty()) return;
    RenderDevice& device = Graphics::device();
    // The batches differ only in mesh, material and properties.
    DrawCall call;
    call.localToWorld = transform()->localToWorldMatrix();
    call.layer = gameObject()->layer();
    call.sourceId = GetInstanceID();
    for (const detail::BatchDraw& d : draws) {
        call.mesh = d.mesh;
        call.material = d.material;
        call.properties = d.block;
        device.Draw(call);
    }
}

void Canvas::VisitFields(FieldVisitor& v) {
    v("m_RenderMode", m_RenderMode);
    v("m_Camera", m_Camera);
    v("m_PlaneDistance", m_PlaneDistance);
    v("m_PixelPerfect", m_PixelPerfect);
    v("m_OverrideSorting", m_OverrideSorting);
    v("m_SortingOrder", m_SortingOrder);
    v("m_SortingLayerID", m_SortingLayerID);
    v("m_ScaleFactor", m_ScaleFactor);
    v("m_ReferencePixelsPerUnit", m_ReferencePixelsPerUnit);
}

}  // namespace engine
