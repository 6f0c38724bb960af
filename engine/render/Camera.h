#pragma once
// Cameras: what part of the world is drawn, from where, into which target.
//
// - View space looks down -z (GL style): worldToCameraMatrix flips z of the inverse of the
//   camera's position and rotation (scale ignored); projectionMatrix is GL clip space, or the
//   override set with SetProjectionMatrix until ResetProjectionMatrix.
// - rect is the normalised viewport inside the target (the screen, or targetTexture);
//   pixelRect is it in pixels. Screen points are pixels with (0, 0) at the bottom-left of the
//   target; a screen or viewport point's z is the distance in world units in front of the
//   camera.
// - Cameras render by depth (lower first; equal depths in order of enabling), each clearing per
//   its clear flags, drawing the renderers of layers in its culling mask whose bounds meet its
//   view volume (see DrawList.h), then handing its image to the final-image hooks
//   (OnRenderImage of the components on its object, in component order).
// - Camera::main is the first enabled camera tagged "MainCamera"; allCameras lists the enabled
//   ones in order of enabling.
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Frustum.h"
#include "engine/scene/Component.h"

namespace engine {

class FieldVisitor;

class RenderTexture;
class DrawList;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other);

    static Camera* main();
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    float fieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    bool orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool on) { m_Orthographic = on; }
    float orthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    float nearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float d) { m_NearClipPlane = d; }
    float farClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float d) { m_FarClipPlane = d; }
    float depth() const { return m_Depth; }
    void SetDepth(float d) { m_Depth = d; }
    CameraClearFlags clearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags f) { m_ClearFlags = f; }
    Color backgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color c) { m_BackgroundColor = c; }
    int cullingMask() const { return m_CullingMask; }
    void SetCullingMask(int mask) { m_CullingMask = mask; }
    RenderTexture* targetTexture() const;
    void SetTargetTexture(RenderTexture* target);

    Rect rect() const { return m_Rect; }
    void SetRect(const Rect& r) { m_Rect = r; }
    Rect pixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of pixelRect unless set (ResetAspect returns to that).
    float aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    void ResetAspect() { m_aspect.reset(); }

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& projection) { m_projection = projection; }
    void ResetProjectionMatrix() { m_projection.reset(); }
    Matrix4x4 nonJitteredProjectionMatrix() const { return projectionMatrix(); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // Draws this camera now (outside the frame's own pass too).
    void Render();

    void OnEnable() override;
    void OnDisable() override;

    // The serialized fields, for content, cloning and records.
    void VisitFields(FieldVisitor& v);

    // Fields, for content.
    float m_FieldOfView = 60.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.0f;
    float m_Depth = 0.0f;
    CameraClearFlags m_ClearFlags = CameraClearFlags::SolidColor;
    Color m_BackgroundColor = Color(0.192157f, 0.301961f, 0.474510f, 0.0f);
    int m_CullingMask = -1;
    Rect m_Rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    Handle<RenderTexture> m_TargetTexture;

private:
    Vector2 TargetSize() const;
    // The volume of a world-to-clip matrix: built again only when the matrix changes.
    const Frustum& FrustumOf(const Matrix4x4& worldToClip);
    std::optional<float> m_aspect;
    std::optional<Matrix4x4> m_projection;
    // Most cameras stand still for many frames (the interface's always): the view matrix is
    // kept with the world stamp of the transform it was taken from, the frustum with its matrix.
    mutable std::uint64_t m_viewStamp = 0;  // no transform's stamp is 0
    mutable Matrix4x4 m_view;
    bool m_hasFrustum = false;
    Matrix4x4 m_frustumClip;
    Frustum m_frustum;
};

}  // namespace engine
