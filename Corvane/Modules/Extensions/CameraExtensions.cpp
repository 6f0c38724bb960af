/*
 * Edits a camera's culling mask by layer name, sets its view from horizontal sizes, and converts
 * points between world and screen. The horizontal setters work out the vertical value that the
 * camera stores. Their overloads without an aspect read the camera's aspect once and forward it,
 * so they have to be called again after the aspect changes.
 */
#include "Corvane/Modules/Extensions/CameraExtensions.h"

#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

namespace Corvane {

using engine::Mathf;

namespace {

// The shift is done unsigned, which keeps bit 31 usable, and the mask holds the count within 0 to
// 31. Layer 5 gives 32.
std::uint32_t LayerBit(std::string_view layerName) {
    // A negative layer (unknown name) wraps to bit 31, as the mask arithmetic always did.
    return 1u << (static_cast<std::uint32_t>(engine::LayerMask::NameToLayer(layerName)) & 31u);
}

}  // namespace

void CameraExtensions::AddCulling(engine::Camera* c, std::string_view layerName) {
    c->SetCullingMask(static_cast<int>(static_cast<std::uint32_t>(c->cullingMask()) | LayerBit(layerName)));
}

void CameraExtensions::RemoveCulling(engine::Camera* c, std::string_view layerName) {
    c->SetCullingMask(static_cast<int>(static_cast<std::uint32_t>(c->cullingMask()) & ~LayerBit(layerName)));
}

engine::Vector3 CameraExtensions::GetNormalizedScreenPosition(const engine::Camera* c, engine::Vector3 worldPoint) {
    const engine::Vector3 p = c->WorldToScreenPoint(worldPoint);
    // Only x and y are divided, so x = 960 on a width of 1920 gives 0.5; z stays as
    // WorldToScreenPoint returned it.
    return {p.x / static_cast<float>(c->pixelWidth()), p.y / static_cast<float>(c->pixelHeight()), p.z};
}

float CameraExtensions::VerticalFOV(float horizontalDegrees, float aspect) {
    // Works on half angles: tan(v / 2) = tan(h / 2) / aspect. A horizontal 90 degrees at aspect 2
    // gives 2 * atan(0.5), about 53.13 degrees.
    return 2.0f * Mathf::Atan(Mathf::Tan(horizontalDegrees * Mathf::Deg2Rad / 2.0f) / aspect) * Mathf::Rad2Deg;
}

void CameraExtensions::SetHorizontalFOV(engine::Camera* c, float h) { SetHorizontalFOV(c, h, c->aspect()); }

void CameraExtensions::SetHorizontalFOV(engine::Camera* c, float h, float aspect) {
    c->SetFieldOfView(VerticalFOV(h, aspect));
}

void CameraExtensions::SetHorizontalOrthographicSize(engine::Camera* c, float s) {
    SetHorizontalOrthographicSize(c, s, c->aspect());
}

void CameraExtensions::SetHorizontalOrthographicSize(engine::Camera* c, float s, float aspect) {
    // The orthographic size is half the view height: s = 8 at aspect 2 gives 4, a view 8 high and
    // 16 wide.
    c->SetOrthographicSize(s / aspect);
}

engine::Vector3 CameraExtensions::GetWorldPositionOnPlane(const engine::Camera* c, engine::Vector3 screenPoint,
                                                          float distance) {
    const engine::Transform* t = c->transform();
    const engine::Ray ray = c->ScreenPointToRay(screenPoint);
    // The camera's forward axis is the plane normal, so distance is depth along the view axis and
    // not length along the ray; points off the screen centre lie further from a perspective camera
    // than distance.
    const engine::Plane plane(t->forward(), t->position() + t->forward() * distance);
    float enter = 0.0f;
    plane.Raycast(ray, enter);
    return ray.GetPoint(enter);
}

}  // namespace Corvane
