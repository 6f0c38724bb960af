/*
 * Turns a camera's settings and transform into matrices, point conversions and rays, and draws its
 * view. Conversions run between world, viewport and screen space, with the viewport as the middle
 * step, and all rest on the same view matrix, projection matrix and pixel rectangle. Render uses
 * those same matrices to cull and draw, then passes the image through the final-image hooks.
 * Enabling and disabling keep the camera's entry in the RenderWorld, which is where main and
 * allCameras look it up.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Guard.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

// The cached view matrix and frustum are left out on purpose: the copy starts with stamp 0 and no
// frustum, so it computes both from its own transform at first use. The aspect and projection
// overrides do carry over. A new setting has to be added to this list, or copies will lose it.
Camera::Camera(const Camera& other)
    : Component(other),
      m_FieldOfView(other.m_FieldOfView),
      m_Orthographic(other.m_Orthographic),
      m_OrthographicSize(other.m_OrthographicSize),
      m_NearClipPlane(other.m_NearClipPlane),
      m_FarClipPlane(other.m_FarClipPlane),
      m_Depth(other.m_Depth),
      m_ClearFlags(other.m_ClearFlags),
      m_BackgroundColor(other.m_BackgroundColor),
      m_CullingMask(other.m_CullingMask),
      m_Rect(other.m_Rect),
      m_TargetTexture(other.m_TargetTexture),
      m_aspect(other.m_aspect),
      m_projection(other.m_projection) {}

Camera* Camera::main() {
    RenderWorld* w = RenderWorld::Find();
    if (!w) return nullptr;
    for (Camera* c : w->cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderWorld* w = RenderWorld::Find();
    return w ? w->cameras() : std::vector<Camera*>{};
}

int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

RenderTexture* Camera::targetTexture() const { return m_TargetTexture.Get(); }
void Camera::SetTargetTexture(RenderTexture* target) { m_TargetTexture = Handle<RenderTexture>(target); }

Vector2 Camera::TargetSize() const {
    if (RenderTexture* t = m_TargetTexture.Get())
        return {static_cast<float>(t->width()), static_cast<float>(t->height())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Clips the edges rather than the width, so a rectangle that hangs over the target shrinks. On a
// target 800 wide, a normalised x of 0.5 with width 1 has edges 0.5 and 1.5, clamped to 0.5 and 1,
// which gives x 400 and width 400.
Rect Camera::pixelRect() const {
    const Vector2 size = TargetSize();
    // The normalised rect is clipped to the target, as viewports are.
    const float x0 = Mathf::Clamp01(m_Rect.xMin()), y0 = Mathf::Clamp01(m_Rect.yMin());
    const float x1 = Mathf::Clamp01(m_Rect.xMax()), y1 = Mathf::Clamp01(m_Rect.yMax());
    return Rect(x0 * size.x, y0 * size.y, (x1 - x0) * size.x, (y1 - y0) * size.y);
}

// Stores the rectangle as fractions of the present target size, so it scales when the target
// changes. Nothing is clipped here; pixelRect does that on each read.
void Camera::SetPixelRect(const Rect& pixels) {
    const Vector2 size = TargetSize();
    m_Rect = Rect(pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y);
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const {
    if (m_aspect) return *m_aspect;
    const Rect r = pixelRect();
    // A viewport without height gives 1, which keeps the division out of the projection.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// The view matrix is rebuilt only when the transform's world stamp differs from the one it was
// taken at. The z flip stands on the left, so it acts after the move into camera space: a point 5
// units ahead has z 5 there and ends at -5.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    if (t->worldStamp() != m_viewStamp) {
        const Matrix4x4 cameraToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one);
        m_view = Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * cameraToWorld.inverse();
        m_viewStamp = t->worldStamp();
    }
    return m_view;
}

// Comparing bits is strict but harmless: equal values with different bits, such as 0 and -0,
// merely cost a rebuild. The result refers to the camera's own member, so the next call with
// another matrix overwrites it.
const Frustum& Camera::FrustumOf(const Matrix4x4& worldToClip) {
    // The same bits give the same planes.
    if (!m_hasFrustum || std::memcmp(worldToClip.m, m_frustumClip.m, sizeof worldToClip.m) != 0) {
        m_frustum = Frustum(worldToClip);
        m_frustumClip = worldToClip;
        m_hasFrustum = true;
    }
    return m_frustum;
}

// An override wins over every other setting, aspect included. The orthographic size is half the
// height of the view: size 5 with aspect 2 spans -5 to 5 vertically and -10 to 10 horizontally.
Matrix4x4 Camera::projectionMatrix() const {
    if (m_projection) return *m_projection;
    const float a = aspect();
    if (m_Orthographic)
        return Matrix4x4::Ortho(-m_OrthographicSize * a, m_OrthographicSize * a, -m_OrthographicSize,
                                m_OrthographicSize, m_NearClipPlane, m_FarClipPlane);
    return Matrix4x4::Perspective(m_FieldOfView, a, m_NearClipPlane, m_FarClipPlane);
}

// Divides by w and maps the -1 to 1 clip range onto 0 to 1, so a point on the view axis lands at
// 0.5, 0.5 with a symmetric projection. The returned z is the distance in front of the camera,
// negative behind it, and not the clip depth.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // The perspective divide is impossible at w 0, so the centre of the viewport stands in, with
    // the distance kept.
    if (clip.w == 0.0f) return Vector3(0.5f, 0.5f, -view.z);
    return Vector3((clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, -view.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Undoes WorldToViewportPoint. The distance in viewport.z is first projected to find its depth in
// clip space, because the inverse projection needs that depth and not world units.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Matrix4x4 proj = projectionMatrix();
    // The NDC depth of a point `viewport.z` in front of the camera.
    const Vector4 depthClip = proj * Vector4(0.0f, 0.0f, -viewport.z, 1.0f);
    const float ndcZ = depthClip.w != 0.0f ? depthClip.z / depthClip.w : 0.0f;
    const Vector4 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, ndcZ, 1.0f);
    const Vector4 view = proj.inverse() * ndc;
    const Vector3 v =
        view.w != 0.0f ? Vector3(view.x / view.w, view.y / view.w, view.z / view.w) : Vector3(view.x, view.y, view.z);
    return cameraToWorldMatrix().MultiplyPoint3x4(v);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// Subtracts the rectangle's origin before scaling: with x 400 and width 400, screen x 600 becomes
// 0.5. An axis without extent gives 0, and z passes through unchanged.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    return Vector3(r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f,
                   r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f, screen.z);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return Vector3(r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z);
}

// Takes two points at the same viewport position, one unit of depth apart, and aims from the first
// to the second. This suits both projections: orthographic rays come out parallel, perspective
// rays spread from the eye.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, m_NearClipPlane));
    const Vector3 farPoint = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, m_NearClipPlane + 1.0f));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() { RenderWorld::Current().Add(this); }
// Uses Find where OnEnable uses Current, so a camera disabled when there is no world has nothing
// to do.
void Camera::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

// Works in a fixed order: collect hooks, choose and clear the target, set the view, draw the list,
// run the camera passes, then run the hooks.
void Camera::Render() {
    RenderWorld& world = RenderWorld::Current();
    RenderDevice& device = Graphics::device();
    RenderTexture* target = targetTexture();

    // Walked in place: most cameras have no final-image hook, and then nothing is allocated.
    std::vector<Component*> hooks;
    const GameObject* go = gameObject();
    for (std::size_t i = 0, n = go->componentCount(); i < n; ++i) {
        Component* c = go->componentAt(i);
        if (c != this && c->Overrides(callbacks::kRenderImage) && c->isActiveAndEnabled()) hooks.push_back(c);
    }

    const Rect px = pixelRect();
    const RectInt viewport(Mathf::RoundToInt(px.x), Mathf::RoundToInt(px.y), Mathf::RoundToInt(px.width),
                           Mathf::RoundToInt(px.height));
    // Leaves before the device is touched or a temporary is taken, so there is nothing to undo.
    if (viewport.width <= 0 || viewport.height <= 0) return;

    // With final-image hooks the camera draws into a temporary that the hooks pass on.
    RenderTexture* drawTarget = target;
    RectInt drawViewport = viewport;
    if (!hooks.empty()) {
        // The temporary is only as large as the viewport and takes the target's format, or ARGB32
        // when drawing to the screen.
        drawTarget = RenderTexture::GetTemporary(viewport.width, viewport.height, 24,
                                                 target ? target->format() : RenderTextureFormat::ARGB32);
        // The temporary holds just the viewport's pixels, so drawing starts at its corner and not
        // at the viewport's offset in the target.
        drawViewport = RectInt(0, 0, viewport.width, viewport.height);
    }
    device.SetRenderTarget(drawTarget);
    device.SetViewport(drawViewport);
    // Skybox shares the solid colour clear. Nothing keeps whatever the target already holds, so
    // that this camera draws over it.
    switch (m_ClearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: device.Clear(true, true, m_BackgroundColor); break;
        case CameraClearFlags::Depth: device.Clear(true, false, m_BackgroundColor); break;
        case CameraClearFlags::Nothing: break;
    }

    ViewState view;
    view.view = worldToCameraMatrix();
    view.projection = projectionMatrix();
    view.cameraPosition = transform()->position();
    view.ambient = RenderSettings::ambientLight();
    view.time = Time::time();
    view.cameraId = GetInstanceID();
    // Without a main light the light fields keep the defaults of ViewState.
    if (Light* light = world.mainLight()) {
        view.lightOn = true;
        view.lightDirection = light->directionToLight();
        view.lightColor = light->color() * light->intensity();
    }
    device.SetView(view);

    CameraContext context;
    context.position = view.cameraPosition;
    context.forward = transform()->forward();
    context.right = transform()->right();
    context.up = transform()->up();
    context.cullingMask = m_CullingMask;
    context.camera = this;
    DrawList& list = world.listFor(*this);
    // Culling uses the product of the very matrices given to the device, so a projection override
    // also changes what is culled.
    list.BuildKept(context, FrustumOf(view.projection * view.view), world.nodes());
    list.Sort();
    list.Submit(device);
    world.RunCameraPasses(*this);

    if (hooks.empty()) return;
    RenderTexture* source = drawTarget;
    // Each hook reads the previous image and writes the next. With two hooks, the first goes from
    // the camera's temporary to a second one, and the second goes from there to the real target; a
    // single hook writes to the target directly. Each source is released once its hook has run,
    // and the loop ends before the real target could be released as a source.
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        const bool last = i + 1 == hooks.size();
        RenderTexture* dest =
            last ? target : RenderTexture::GetTemporary(viewport.width, viewport.height, 0, source->format());
        Component* hook = hooks[i];
        GuardedCall([&] { hook->OnRenderImage(source, dest); }, hook);
        RenderTexture::ReleaseTemporary(source);
        source = dest;
    }
    device.SetRenderTarget(nullptr);
}

// The aspect and projection overrides are not visited, so they are not part of the serialised
// state, although the copy constructor carries them over.
void Camera::VisitFields(FieldVisitor& v) {
    v("m_FieldOfView", m_FieldOfView);
    v("m_Orthographic", m_Orthographic);
    v("m_OrthographicSize", m_OrthographicSize);
    v("m_NearClipPlane", m_NearClipPlane);
    v("m_FarClipPlane", m_FarClipPlane);
    v("m_Depth", m_Depth);
    v("m_ClearFlags", m_ClearFlags);
    v("m_BackgroundColor", m_BackgroundColor);
    v("m_CullingMask", m_CullingMask);
    v("m_Rect", m_Rect);
    v("m_TargetTexture", m_TargetTexture);
}

}  // namespace engine
